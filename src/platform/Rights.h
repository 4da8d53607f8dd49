// The right to send and capture raw frames, CAP_NET_RAW, which an ordinary user is given as an ambient capability.
#pragma once

namespace Platform
{

bool HasRawFrameRight();
bool IsRoot();

// This process keeps its capabilities, but programs that it starts get none of them. Capabilities belong to a thread,
// so this must be called before the first thread starts.
void KeepRightsFromChildren();

} // namespace Platform
