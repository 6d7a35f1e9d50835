#pragma once

// The rules of local time as the C library applies them. Qt checks every local-time QDateTime it
// makes through mktime(), and with TZ unset the C library looks at the zone file again on each
// call: a file-system call per date, most of the cost of reading the dates of a large data file.
// Naming that same file in TZ (":/etc/localtime", which Qt reads as the system zone too) lets
// the C library keep the rules it has read; settle() looks at the file once per data file read,
// so a zone the user changed meanwhile applies from the next load on. A TZ set by the user is
// left as it is.
class LocalTimeRules {
public:
    LocalTimeRules() = delete;

    static void settle();
};
