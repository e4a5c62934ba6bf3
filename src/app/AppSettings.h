#pragma once
// The one table of App's settings in the settings file: App::LoadOptions reads it, App's
// SaveOptions writes it, and the tests walk it. Rows stand in file order; a row "for Mac"
// lives in the section's " for Mac" companion. The recent files and the hidden options have
// numbered or optional keys and are read and written beside the table.

#include <QColor>
#include <QString>

#include <span>
#include <variant>

class App;

// The member's type picks the reader and writer: ReadString / WriteString for text,
// ReadBoolean / WriteBoolean for yes-no, ReadNumber / WriteNumber, ReadColor / WriteColor.
struct AppSetting {
    using Member = std::variant<QString App::*, bool App::*, int App::*, QColor App::*>;
    using Value = std::variant<QString, bool, int, QColor>;

    const char *section;
    bool forMac;
    const char *key;
    Member member;
    // The value when the file has none; a function of the App for the defaults that depend on
    // what was read before or on the machine.
    std::variant<Value, Value (*)(const App &)> defaultValue;
    // Run right after the row was read (adjusts what was read, or acts on it).
    void (*afterRead)(App &) = nullptr;
    // The value written in place of the member's.
    Value (*written)(const App &) = nullptr;
};

// Every row, in file order.
std::span<const AppSetting> appSettings();

// Reads every row into app, then writes every row from app, in table order; the current
// section of the Settings module follows the rows.
void readAppSettings(App &app);
void writeAppSettings(const App &app);
