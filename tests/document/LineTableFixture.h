/*
 * Couples a text buffer with its line table and turns the table's messages into number triples
 * that tests can compare with a plain list. load(), replace() and remove() change the buffer first
 * and the table second, so the table finds the new text in place. The receiver is registered in
 * SetUp(), decodes what arrives and appends it in order; load() empties its list, so tests see the
 * notes of later edits.
 */
#pragma once
// A document as the edit control keeps it, a buffer and its line table, with a receiver that
// records every message the table sends.

#include "text/GapBuffer.h"
#include "document/LineManager.h"
#include "document/LineTableMessage.h"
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
    explicit NoteTaker(const LineManager &table) : table(table) {}
    const LineManager &table;
    std::vector<Note> notes;
    void receiveMessage(Message &m) override
    {
        const auto note = LineTableMessage::decode(table, m);
        if (!note) {
            // A message that cannot be decoded gets a kind that no test expects, so it shows up as
            // a mismatch instead of vanishing.
            notes.push_back({-1, 0, 0});
            return;
        }
        switch (note->kind) {
        case LineTableKind::LineCount:
            notes.push_back({1, note->lines, 0});
            break;
        case LineTableKind::LinesChanged:
            notes.push_back({2, note->first, note->lines});
            break;
        case LineTableKind::LongestLine:
            notes.push_back({3, note->first, 0});
            break;
        case LineTableKind::SymbolsRemoved:
            // Just the number is noted, so the notes do not themselves keep removed lines alive.
            notes.push_back({4, int(note->voided.size()), 0});
            break;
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
    // Runs before the members are destroyed, so the registrations go while receiver and table
    // still exist.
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

    // Declared before the table that refers to it, and so destroyed after it.
    GapBuffer buffer;
    InspectableLines table{buffer, 4};
    NoteTaker notes{table};
};
