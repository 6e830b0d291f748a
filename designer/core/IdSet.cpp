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
    // A full set is passed over whole: in a project with every ID taken each
    // instance without one asks again.
    for (int s = 0; s < int(m_sets.size()); ++s) {
        if (m_sets[s].all())
            continue;
        for (int member = 0; member < 256; ++member)
            if (!m_sets[s].test(member))
                return s * 256 + member;
    }
    return -1;
}

} // namespace pw
