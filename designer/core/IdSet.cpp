#include "IdSet.h"

namespace pw {

bool TIdSet::contains(int id) const
{
    return inRange(id) && m_sets[id / 256].test(id % 256);
}

void TIdSet::add(int id)
{
    if (inRange(id))
        m_sets[id / 256].set(id % 256);
}

void TIdSet::remove(int id)
{
    if (inRange(id))
        m_sets[id / 256].reset(id % 256);
}

void TIdSet::clear()
{
    for (auto &s : m_sets)
        s.reset();
}

bool TIdSet::isEmpty() const
{
    for (const auto &s : m_sets)
        if (s.any())
            return false;
    return true;
}

int TIdSet::count() const
{
    int n = 0;
    for (const auto &s : m_sets)
        n += static_cast<int>(s.count());
    return n;
}

int TIdSet::firstFree() const
{
    for (int id = 0; id < Capacity; ++id)
        if (!contains(id))
            return id;
    return -1;
}

} // namespace pw
