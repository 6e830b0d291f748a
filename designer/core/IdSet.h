#pragma once

#include <array>
#include <bitset>

namespace pw {

// The IDs 0..1023 of images, windows or image instances, kept as four sets of
// 0..255 (ID n is member n mod 256 of set n div 256). Values outside 0..1023
// are never members; adding or removing them does nothing.
class TIdSet {
public:
    static constexpr int Capacity = 1024;

    bool contains(int id) const;
    void add(int id);
    void remove(int id);
    void clear();
    bool isEmpty() const;
    int count() const;
    // The lowest ID not in the set, or -1 when all 1024 are taken.
    int firstFree() const;

    bool operator==(const TIdSet &other) const { return m_sets == other.m_sets; }

private:
    static bool inRange(int id) { return id >= 0 && id < Capacity; }
    std::array<std::bitset<256>, 4> m_sets;
};

} // namespace pw
