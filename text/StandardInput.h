#pragma once
// Whether a path a file is read from is the standard input.

#include <string>

namespace mirvo {

// True when reading path reads the standard input: StandardInputPath ("-"), or, on POSIX, a
// path that opens the very input the standard input is (/dev/stdin, /dev/fd/0,
// /proc/self/fd/0, the name of the pipe it reads: the same device and inode) when reading
// uses that input up, as it does a pipe, a terminal or a socket. A regular file is not used
// up: a path to it reads it from its start, so two names of it read the same bytes. On
// Windows only "-" names the standard input.
bool NamesStandardInput(const std::u16string& path);

} // namespace mirvo
