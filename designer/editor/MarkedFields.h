#pragma once

#include <array>
#include <cstddef>

namespace pw {

// The number fields of a side panel that Apply and Cancel work on: each
// field's value, whether the user changed it and has not applied it yet
// (shown in red), and whether Apply and Cancel are enabled, which they are
// from the first such change until the fields are loaded, applied or
// cancelled.
template <std::size_t N> class MarkedFields {
public:
    int value(std::size_t i) const { return m_values[i]; }
    void setValue(std::size_t i, int value) { m_values[i] = value; }
    bool isMarked(std::size_t i) const { return m_marked[i]; }
    bool applyEnabled() const { return m_applyEnabled; }

    // The user changed field i: it turns red and Apply and Cancel turn on.
    void userChanged(std::size_t i)
    {
        m_marked[i] = true;
        m_applyEnabled = true;
    }
    // A value the program rounded while the user edits it stays or turns red.
    void mark(std::size_t i) { m_marked[i] = true; }
    void unmarkAll() { m_marked.fill(false); }
    void disableApply() { m_applyEnabled = false; }
    // Values the program puts in (loaded, put back): nothing red, Apply and
    // Cancel off.
    void load(const std::array<int, N> &values)
    {
        m_values = values;
        unmarkAll();
        disableApply();
    }

private:
    std::array<int, N> m_values{};
    std::array<bool, N> m_marked{};
    bool m_applyEnabled = false;
};

} // namespace pw
