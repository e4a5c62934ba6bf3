#pragma once
// A vector with a gap at the place of the last insertion or removal, so that inserting and
// removing elements at one place costs O(1) amortised however many elements follow; moving
// the place moves only the elements in between.

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <utility>
#include <vector>

template <class T> class SplitVector
{
public:
    int size() const { return int(body.size()) - gapLength; }
    bool empty() const { return size() == 0; }

    T &operator[](std::ptrdiff_t i) { return body[size_t(i < gapStart ? i : i + gapLength)]; }
    const T &operator[](std::ptrdiff_t i) const
    {
        return body[size_t(i < gapStart ? i : i + gapLength)];
    }
    T &back() { return (*this)[size() - 1]; }
    const T &back() const { return (*this)[size() - 1]; }

    template <class It> void insert(int at, It first, It last)
    {
        const int count = int(std::distance(first, last));
        if (count <= 0)
            return;
        placeGap(at);
        ensureGap(count);
        std::copy(first, last, body.begin() + gapStart);
        gapStart += count;
        gapLength -= count;
    }

    void erase(int at, int count)
    {
        if (count <= 0)
            return;
        // The removed elements become part of the gap and are released now. The gap moves to
        // whichever end of them is nearer, so it never carries the removed elements across.
        if (std::abs(at + count - gapStart) < std::abs(at - gapStart)) {
            placeGap(at + count);
            std::fill(body.begin() + at, body.begin() + at + count, T{});
            gapStart = at;
        } else {
            placeGap(at);
            std::fill(body.begin() + gapStart + gapLength,
                      body.begin() + gapStart + gapLength + count, T{});
        }
        gapLength += count;
    }

    void clear()
    {
        body.clear();
        body.shrink_to_fit();
        gapStart = 0;
        gapLength = 0;
    }

    // Calls f on the elements from .. to - 1 in order.
    template <class F> void forRange(int from, int to, F f)
    {
        for (int i = from; i < std::min(to, gapStart); ++i)
            f(body[size_t(i)]);
        for (int i = std::max(from, gapStart); i < to; ++i)
            f(body[size_t(i + gapLength)]);
    }

    // Calls f on every element in order.
    template <class F> void forEach(F f) const
    {
        for (int i = 0; i < gapStart; ++i)
            f(body[size_t(i)]);
        for (size_t i = size_t(gapStart + gapLength); i < body.size(); ++i)
            f(body[i]);
    }

private:
    void placeGap(int at)
    {
        if (at < gapStart) {
            std::move_backward(body.begin() + at, body.begin() + gapStart,
                               body.begin() + gapStart + gapLength);
        } else if (at > gapStart) {
            std::move(body.begin() + gapStart + gapLength, body.begin() + at + gapLength,
                      body.begin() + gapStart);
        }
        gapStart = at;
    }

    void ensureGap(int count)
    {
        if (gapLength >= count)
            return;
        const int grow = std::max({count - gapLength, 16, size() / 8});
        std::vector<T> bigger(body.size() + size_t(grow));
        std::move(body.begin(), body.begin() + gapStart, bigger.begin());
        std::move(body.begin() + gapStart + gapLength, body.end(),
                  bigger.begin() + gapStart + gapLength + grow);
        body = std::move(bigger);
        gapLength += grow;
    }

    std::vector<T> body;
    int gapStart = 0;
    int gapLength = 0;
};
