#pragma once

class QThreadPool;

// The threads a save's parts and a command's checkpoint run on.
class StoreThreads {
public:
    // Apart from the global pool: Qt's painting splits large fills over the global pool's
    // threads and waits for them on the GUI thread, which the store's work must not keep
    // waiting. One core is left to the GUI thread, one to the thread that hands out the work.
    static QThreadPool& pool();
};
