#pragma once
// A document as the edit control keeps it, a buffer and its line table, with a receiver that
// records every message the table sends.

#include "text/GapBuffer.h"
#include "document/LineManager.h"
#include "text/MessageCenter.h"
#include "text/MessageReceiver.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

struct Note {
    int kind;
    int first;  // key 2 (the number of lines for kind 4)
    int second; // key 3
    bool operator==(const Note &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const Note &n)
{
    return out << "{" << n.kind << "," << n.first << "," << n.second << "}";
}

struct NoteTaker : MessageReceiver {
    std::vector<Note> notes;
    void receiveMessage(Message &m) override
    {
        const int kind = m.Kind();
        if (kind == 4) {
            const TextLineSet *lines = m.Info(2).lines();
            notes.push_back({4, lines ? int(lines->size()) : -1, 0});
        } else {
            notes.push_back({kind, m.Info(2).toInt(), m.Info(3).toInt()});
        }
    }
};

// Exposes what the table keeps for itself.
class InspectableLines : public LineManager
{
public:
    using LineManager::findLineNumberForOffset;
    using LineManager::LineManager;
    using LineManager::needsLongestRescan;
    using LineManager::RemoveLineSymbols;
    int longestLength() const { return longestLineLength; }
};

class LineTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageCenter::reset();
        MessageCenter::registerForMessage(&notes, &table);
    }
    void TearDown() override { MessageCenter::reset(); }

    void load(const QString &text)
    {
        buffer.setText(text);
        table.setText(int(text.size()));
        notes.notes.clear();
    }
    void replace(int offset, int length, const QString &text)
    {
        buffer.replace(offset, length, text);
        table.replace(offset, length, text);
    }
    void remove(int offset, int length)
    {
        if (buffer.remove(offset, length))
            table.remove(offset, length);
    }
    QString text() const { return buffer.getText(0, buffer.Length()); }

    GapBuffer buffer;
    InspectableLines table{buffer, 4};
    NoteTaker notes;
};
