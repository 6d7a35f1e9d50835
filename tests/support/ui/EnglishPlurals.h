#pragma once

// The English singular and plural forms of the counted texts, which the application installs
// beneath every language, so that a screen tested without the shell counts "1 item" and
// "2 items" as the user sees them.
class EnglishPlurals {
public:
    static bool install();
};
