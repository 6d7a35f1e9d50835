#pragma once

class QPrinter;

// The print settings every print of the application starts from: one printer with its page
// layout for the process, made on first use (after the application object). What a print sets
// in it (margins, orientation) stays for whatever prints next. GUI thread only.
class PrintSettings {
public:
    static QPrinter& shared();
};
