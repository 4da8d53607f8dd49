// Starts programs that are meant to outlive this one, such as the desktop's opener of web pages and files.
#pragma once

#include <string>
#include <vector>

namespace Platform
{

// Starts the program at `path` in a session of its own, with none of this process's descriptors but standard input,
// output and error, and does not wait for it. A browser that it starts would otherwise hold the sockets and pipes of
// this process's helpers, and keep them alive after this process has ended.
void LaunchDetached(const std::string& path, const std::vector<std::string>& arguments);

} // namespace Platform
