#pragma once

#include <memory>

class QNP_Model;

// A large inventory of plausible records for benchmarks and load tests: items with tags,
// documents, events, loans and monthly snapshots. The same seed gives the same inventory.
class GeneratedInventory {
public:
    static std::shared_ptr<QNP_Model> make(int itemCount, unsigned seed = 1);
};
