#pragma once
#include <string>

#include "app/AppOptions.hpp"

namespace app {

// The web page's options: the address's query (?ads=none&ad-seconds=2&now=1766400000) reaches
// the game as "--key=value" arguments after the data folder's, one for every value given. They
// are checked as the command line checks them, but told in the address's own terms
// ("ads=sometimes: expected ready, none, skip or fail, not 'sometimes'"), and a key given twice
// is an error too. With a bad one the game plays with the defaults (the data folder alone).
// Stateless.
class PageOptions {
public:
    struct Read {
        AppOptions options;
        std::string notice;  // what was wrong, in one line; empty when nothing was
    };
    static Read FromArguments(int argc, const char* const* argv);
};

}  // namespace app
