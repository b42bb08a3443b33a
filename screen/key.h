#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// One key as the keyboard delivers it.
struct Key {
    enum class Kind : std::uint8_t {
        character, // value: character code 1..255 (code page 866)
        extended,  // value: scan code of a key without a character code
        ctrl_break,
    };
    Kind kind;
    std::uint8_t value;

    static constexpr Key character(std::uint8_t code) { return { Kind::character, code }; }
    static constexpr Key extended(std::uint8_t scan) { return { Kind::extended, scan }; }
    static constexpr Key break_key() { return { Kind::ctrl_break, 0 }; }
    bool operator==(const Key&) const = default;
};

// Keys typed but not yet read, first in, first out.
class KeyQueue {
public:
    static constexpr std::size_t capacity = 256;

    // False (and nothing stored) when the queue is full.
    bool push(Key key)
    {
        if (count_ == capacity)
            return false;
        keys_[(first_ + count_) % capacity] = key;
        ++count_;
        return true;
    }
    std::optional<Key> pop()
    {
        if (count_ == 0)
            return std::nullopt;
        Key key = keys_[first_];
        first_ = (first_ + 1) % capacity;
        --count_;
        return key;
    }
    void clear() { first_ = count_ = 0; }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

private:
    Key keys_[capacity] {};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};
