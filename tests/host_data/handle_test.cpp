#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MatlabDataArray.hpp"
#include "MatlabDataArray/detail/Access.hpp"
#include "LiveArrays.hpp"

namespace {

using namespace matlab::data;
using detail::Access;

// Every test must give back every reference it took.
class ArrayReferences : public kvxtest::LiveArraysTest {};

TEST_F(ArrayReferences, DefaultArrayHasANullHandleAndANullHandleGivesADefaultArray) {
    const Array none;
    EXPECT_EQ(Access::getHandle(none), nullptr);
    const Array fromNull = Access::fromHandle(nullptr);
    EXPECT_EQ(Access::getHandle(fromNull), nullptr);
    EXPECT_EQ(fromNull.getType(), ArrayType::UNKNOWN);
    EXPECT_EQ(created(), 0u);
}

TEST_F(ArrayReferences, AnArrayOutlivesItsFirstHolderOnlyWhileAHandleReferenceIsHeld) {
    Array original = factory_.createScalar<std::int32_t>(42);
    void* const handle = Access::getHandle(original);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(created(), 1u);

    Array held = Access::fromHandle(handle);
    EXPECT_EQ(Access::getHandle(held), handle);
    original = Array();
    EXPECT_EQ(created(), 1u);
    EXPECT_EQ(TypedArray<std::int32_t>(held)[0], 42);

    held = Array();
    EXPECT_EQ(created(), 0u);
}

TEST_F(ArrayReferences, EachFromHandleTakesItsOwnReference) {
    auto original = std::make_unique<Array>(factory_.createScalar(1.0));
    void* const handle = Access::getHandle(*original);
    auto first = std::make_unique<Array>(Access::fromHandle(handle));
    auto second = std::make_unique<Array>(Access::fromHandle(handle));

    original.reset();
    second.reset();
    EXPECT_EQ(created(), 1u);
    EXPECT_EQ(first->getType(), ArrayType::DOUBLE);
    first.reset();
    EXPECT_EQ(created(), 0u);
}

TEST_F(ArrayReferences, CopiesShareMovesHandOver) {
    Array a = factory_.createScalar(2.0);
    void* const handle = Access::getHandle(a);

    Array copy = a;
    EXPECT_EQ(Access::getHandle(copy), handle);
    Array moved = std::move(a);
    EXPECT_EQ(Access::getHandle(moved), handle);
    EXPECT_EQ(Access::getHandle(a), nullptr);
    EXPECT_EQ(created(), 1u);

    Array& alias = copy;
    copy = alias;
    copy = std::move(alias);
    EXPECT_EQ(Access::getHandle(copy), handle);

    Array other = factory_.createScalar(3.0);
    EXPECT_EQ(created(), 2u);
    other = copy;  // gives up the 3.0 array
    EXPECT_EQ(created(), 1u);
    copy = Array();
    moved = Array();
    EXPECT_EQ(Access::getHandle(other), handle);
}

TEST_F(ArrayReferences, ACellKeepsItsElementsAlive) {
    Array element = factory_.createScalar<std::int32_t>(9);
    void* const handle = Access::getHandle(element);
    Array cell = factory_.createCellArray({1, 1}, element);
    element = Array();
    EXPECT_EQ(created(), 2u);
    EXPECT_EQ(Access::getHandle(CellArray(cell)[0]), handle);
    cell = Array();
    EXPECT_EQ(created(), 0u);
}

TEST_F(ArrayReferences, AssigningAnElementToTheOnlyHolderOfItsCellKeepsTheElement) {
    Array holder = factory_.createCellArray({1, 1}, factory_.createScalar(7.0));
    // Element access hands out a copy that shares the element: once holder
    // lets the cell go, only that copy keeps the element.
    const Array element = *CellArray(holder).begin();
    holder = element;
    EXPECT_EQ(holder.getType(), ArrayType::DOUBLE);
    EXPECT_EQ(TypedArray<double>(holder)[0], 7.0);
    EXPECT_EQ(created(), 1u);
    holder = Array();
}

TEST_F(ArrayReferences, CopiesOnManyThreadsKeepTheCountExact) {
    const Array shared = factory_.createArray<double>({100, 1});
    constexpr int threadCount = 8;
    constexpr int rounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&shared] {
            for (int i = 0; i < rounds; ++i) {
                Array copy = shared;
                Array again = Access::fromHandle(Access::getHandle(copy));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(created(), 1u);
    EXPECT_EQ(shared.getNumberOfElements(), 100u);
}

// The last reference to a cell nested a million deep frees every level, one after another: no
// stack would hold a call per level.
TEST_F(ArrayReferences, CellsNestedAnyDepthAreFreedWithoutACallPerLevel) {
    {
        Array nested = factory_.createScalar<double>(7);
        for (int level = 0; level < 1000000; ++level) {
            std::vector<Array> inner;
            inner.push_back(std::move(nested));
            nested = Access::createCell({1, 1}, std::move(inner));
        }
        EXPECT_EQ(created(), 1000001u);
        const Array kept = CellArray(nested)[0];  // a level still held elsewhere stays
        nested = Array();
        EXPECT_EQ(created(), 1000000u);
    }
    EXPECT_EQ(created(), 0u);
}

}  // namespace
