// The test programs' heap poisons what is freed and does not hand it out
// again soon, so the reentrancy tests catch a use after free.
#include "PoisonHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

struct Probe {
    virtual ~Probe() = default;
    virtual int Value() const { return field; }
    int field = 42;
};

// The use after free below is planted on purpose.
#pragma GCC diagnostic ignored "-Wuse-after-free"

std::uint32_t ReadWord(std::uintptr_t address) {
    return *reinterpret_cast<const volatile std::uint32_t*>(address);
}

} // namespace

TEST(PoisonHeap, AUseAfterFreeReadsPoisonAndTheBlockIsNotReused) {
    ASSERT_TRUE(test::FreedMemoryIsPoisoned());
    auto* probe = new Probe;
    const auto object = reinterpret_cast<std::uintptr_t>(probe);
    const auto field = reinterpret_cast<std::uintptr_t>(&probe->field);
    ASSERT_EQ(42u, ReadWord(field));
    delete probe;

    // The planted use after free: the field and the vtable pointer (a virtual
    // call would jump through it) are poison now.
    EXPECT_EQ(0xDDDDDDDDu, ReadWord(field));
    EXPECT_EQ(0xDDDDDDDDu, ReadWord(object));

    std::set<std::uintptr_t> later;
    for (int i = 0; i < 10000; ++i) {
        auto* other = new Probe;
        later.insert(reinterpret_cast<std::uintptr_t>(other));
        delete other;
    }
    EXPECT_EQ(0u, later.count(object));
}
