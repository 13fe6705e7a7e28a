// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The user's resistors kept between runs: the program's own file in the
// user's configuration folder, "resistances.txt", one entry a line as the
// import and the export write it (core/stock.h), always with the decimal
// comma so that a change of language reads it the same.
//
// Nothing typed is ever lost to it:
// - a save writes a temporary file beside it and renames it over the old one
//   (QSaveFile): a crash or a full disk mid-write leaves the previous list
//   whole;
// - a file that cannot be read, or holds a line that is no entry, is never
//   written over: it is renamed aside ("resistances.txt.illisible-<date>"),
//   the lines that read are kept, and the user is told, in French, the file
//   and the line. When it cannot even be renamed, every save is refused
//   rather than lose it, with the same explanation.

#include "core/stock.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

namespace ohmira::ui {

// A list file read whole, never waiting: a folder, a pipe, a device or a
// file far larger than any list is refused, and so is one that would make
// the read wait (/proc/kmsg). The reason is French.
struct ListFileRead {
    std::optional<QByteArray> bytes;
    QString problem;  // when there are no bytes: "c'est un dossier"
};
ListFileRead readListFile(const QString& path);

// Told of every list saved in this program, so that a window using the
// list follows its edits as they are made.
class StockFileSaved : public QObject {
    Q_OBJECT
public:
    static StockFileSaved& instance();
signals:
    void saved(const QString& path);
};

class StockFile {
public:
    // $XDG_CONFIG_HOME/ohmira/resistances.txt, or ~/.config/ohmira/… when
    // XDG_CONFIG_HOME is unset, empty or relative (as the XDG rules say).
    static QString defaultPath();

    explicit StockFile(QString path = defaultPath());

    const QString& path() const { return path_; }

    struct Loaded {
        ohmira::Stock stock;
        bool found = false;  // the file was there
        QString problem;     // French; empty when all read
    };
    // The list kept; an empty one, no problem, when there is no file yet.
    Loaded load();

    // Writes the list; empty on success, else why not, in French (the
    // previous file is then as it was).
    QString save(const ohmira::Stock& stock);

private:
    // Renames the file aside; the French sentence that says where, or why not.
    QString setAside();

    QString path_;
    QString blocked_;  // why saves are refused; empty when they are not
};

}  // namespace ohmira::ui
