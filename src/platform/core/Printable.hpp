#pragma once
#include <string>
#include <string_view>

namespace platform {

// Text from outside the game (a push sender, a file name, a line of a script) made safe to write
// into one log line or onto a terminal: it can neither end the line nor send the terminal a
// control sequence. Control characters become \n, \r, \t or \xHH (C1 controls and the Unicode
// line and paragraph separators \u0085, \u2028...), a backslash becomes \\ so the escapes read
// back unambiguously, and every byte that is not part of valid UTF-8 becomes \xHH. Everything
// else, accents and emoji included, is kept as it is.
std::string Printable(std::string_view text);

}  // namespace platform
