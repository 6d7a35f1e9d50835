#pragma once

#include <QByteArray>
#include <QString>

// The process a fuzz target runs in: a headless application whose standard paths are in test
// mode under a temporary HOME, so that no input ever reaches the user's own folders.
class FuzzApp {
public:
    // Once, from LLVMFuzzerInitialize; gui for targets that draw thumbnails.
    static void start(int* argc, char*** argv, bool gui);
    // Ends the process with the message when a check of the target fails, so that libFuzzer
    // keeps the input that broke it.
    [[noreturn]] static void fail(const QString& what);
    // Writes the input to the file a reader under test is given; a failure fails the run, with
    // what the file is for.
    static void writeInput(const QString& path, const QByteArray& bytes, const QString& what);
};
