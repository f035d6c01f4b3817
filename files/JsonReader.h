#pragma once
// A small JSON reader for settings files.
//
// Why not QJsonDocument: of a key given twice it keeps the last value, while
// settings files count the first one. The reader is also tolerant where
// files written by the earlier Windows configurator need it: raw control
// characters (TAB, CR, LF and the others) inside strings are taken as they
// stand. Everything else follows RFC 8259 strictly: numbers, escapes
// (including \uXXXX and surrogate pairs), white space (blank, TAB, CR, LF)
// between tokens, and nothing but white space after the value.
//
// Nesting is bounded (JsonMaxDepth), so hostile input cannot exhaust the
// stack; the reader never fails on any other account than a syntax error.

#include "link/Result.h"

#include <QString>
#include <QStringView>

#include <vector>

struct JsonValue
{
    enum class Kind { Null, False, True, Number, String, Array, Object };

    Kind kind = Kind::Null;
    // String: the decoded text. Number: the number's text as written.
    QString text;
    // Array: the elements. Object: the values, in file order, duplicates kept.
    std::vector<JsonValue> items;
    // Object only: the key of each entry of `items`.
    std::vector<QString> keys;

    // The value of the first member named `key` (exact, case-sensitive
    // match), or nullptr when there is none or this is not an object.
    const JsonValue* member(const QString& key) const;
};

// Arrays and objects nested deeper than this are refused.
constexpr int JsonMaxDepth = 32;

// Parses `text` as one JSON value, optionally surrounded by white space.
// NotLoaded on a syntax error, with a message that says what is wrong and
// where: "Файл настроек повреждён: … (строка 2, символ 7)." (lines and
// characters counted from 1).
Result<JsonValue> ParseJson(QStringView text);
