// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Qt's own file dialog, in French whatever the desktop, made safe for every
// file the user picks:
// - it reads no file's contents: Qt's icon provider guesses a file's type
//   from its first bytes when its name does not tell, and a read of
//   /proc/kmsg never returns; ours goes by names and kinds only;
// - it keeps no history: Qt's settings (QtProject.conf) are sent where
//   nothing can be created, so the program writes no file of Qt's;
// - to save, a name that is a folder, a device or a pipe is refused, and a
//   file already there is replaced only once the user has said so, in
//   French.

#include <QFileDialog>
#include <QFileIconProvider>
#include <QIcon>
#include <QMimeDatabase>

class QFileInfo;

namespace ohmira::ui {

// What the dialog shows of each file, from its name and kind only.
class NameOnlyIcons : public QFileIconProvider {
public:
    NameOnlyIcons();

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QIcon folder_;
    QIcon file_;
    QMimeDatabase mimes_;
};

class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget& parent, const QString& title, const QString& folder);

protected:
    // The one name chosen, with the extension of the type chosen ("(*.txt)")
    // when it has none; empty when the choice is not one file's name (a
    // folder to open, nothing typed), which Qt's own accept() handles.
    QString nameTyped() const;
    // Says why the name cannot be taken, over the dialog, which stays open.
    void refuse(const QString& why);
    // Asks whether to replace the file; true when the user agrees.
    bool replaceAgreed(const QFileInfo& info);
    // Whether the name may be written: a new file, or an ordinary file the
    // user agrees to replace; a folder, a device or a pipe is refused.
    bool mayWrite(const QFileInfo& info);

private:
    NameOnlyIcons icons_;
};

// The file to read, chosen in `folder` among `filters`; empty when none.
QString askFileToOpen(QWidget& parent, const QString& title, const QString& folder, const QStringList& filters);

// The file to write, offered as `path`; empty when none. A name without
// extension takes the one of the type chosen ("Liste (*.txt)" gives ".txt").
QString askFileToSave(QWidget& parent, const QString& title, const QString& path, const QStringList& filters);

}  // namespace ohmira::ui
