#pragma once

#include <functional>

// Splits work that reads many records into parts for several threads.
class ParallelParts {
public:
    // How many parts a list of that many records is written in: one below a few thousand.
    static int partsFor(qsizetype records);
    // Runs work(0) to work(parts - 1), each once, on the calling thread and on helper threads
    // as they are free, and returns once all have run. The calling thread takes parts itself,
    // so the work ends even when every helper is busy, runs inside a part included.
    static void run(int parts, const std::function<void(int part)>& work);
};
