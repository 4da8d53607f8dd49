// Keeps tests and benchmarks off the machine's real adapters.
#pragma once

// Moves this process into a new network namespace that holds only a loopback adapter, or ends the process when it
// cannot. An ordinary user also gets a user namespace, so this must run before the first thread starts.
void EnterPrivateNetwork();
