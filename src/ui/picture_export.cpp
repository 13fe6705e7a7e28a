// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/picture_export.h"

#include "ui/file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

#include <array>
#include <utility>

namespace ohmira::ui {

namespace {

struct Format {
    PictureFormat format;
    QLatin1String extension;
    QLatin1String filter;
};
constexpr std::array<Format, 2> Formats = {{
    {PictureFormat::Svg, QLatin1String("svg"), QLatin1String("Image SVG (*.svg)")},
    {PictureFormat::Png, QLatin1String("png"), QLatin1String("Image PNG (*.png)")},
}};

const Format& formatNamed(PictureFormat format)
{
    return format == PictureFormat::Png ? Formats[1] : Formats[0];
}

// Qt's dialog, checking the name it will write before it closes.
class ExportDialog : public FileDialog {
public:
    ExportDialog(QWidget& parent, const QString& title, const QString& what, const QString& folder)
        : FileDialog(parent, title, folder), what_(what)
    {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        QStringList filters;
        for (const Format& f : Formats)
            filters << f.filter;
        setNameFilters(filters);
    }

    const QString& chosen() const { return chosen_; }
    PictureFormat format() const { return format_; }

    void accept() override
    {
        const QString path = nameTyped();
        if (path.isEmpty()) {
            QFileDialog::accept();  // Qt's way: a folder is opened
            return;
        }
        const QFileInfo info(path);
        const std::optional<PictureFormat> format = formatOf(path);
        if (!format) {
            refuse(QStringLiteral("« %1 » : %2 s'enregistre en SVG ou en PNG. Terminez le nom par .svg ou "
                                  ".png ; sans extension, il prend celle du type choisi.")
                       .arg(info.fileName(), what_.toLower()));
            return;
        }
        if (!mayWrite(info))
            return;
        chosen_ = path;
        format_ = *format;
        QDialog::accept();  // Qt's checks are the ones above
    }

private:
    QString what_;
    QString chosen_;
    PictureFormat format_ = PictureFormat::Svg;
};

}  // namespace

std::optional<PictureFormat> formatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const Format& f : Formats)
        if (suffix.compare(f.extension, Qt::CaseInsensitive) == 0)
            return f.format;
    return std::nullopt;
}

PictureExport::PictureExport(QString title, QString what, QString name)
    : title_(std::move(title)), what_(std::move(what)), name_(std::move(name)), folder_(QDir::homePath())
{
    name_ += QLatin1Char('.') + formatNamed(format_).extension;
}

bool PictureExport::ask(QWidget& parent, const std::function<QByteArray(PictureFormat)>& render)
{
    ExportDialog dialog(parent, title_, what_, folder_);
    dialog.selectNameFilter(formatNamed(format_).filter);
    dialog.selectFile(QDir(folder_).filePath(name_));
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty())
        return false;
    // Offered again next time, in the folder of the last picture written.
    name_ = QFileInfo(dialog.chosen()).fileName();
    format_ = dialog.format();
    return write(parent, dialog.chosen(), render(dialog.format()));
}

bool PictureExport::write(QWidget& parent, const QString& path, const QByteArray& contents)
{
    // Written aside and renamed over the target only when complete.
    QSaveFile file(path);
    QString why;
    if (contents.isEmpty())
        why = QStringLiteral("l'image n'a pas pu être produite");
    // Flushed and checked before commit(): Qt 6.4's commit() renames the
    // temporary file over the target even when its last flush failed (a
    // full disk), leaving a cut picture in place of the old one.
    else if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.flush() ||
             file.error() != QFileDevice::NoError) {
        why = file.errorString();
        if (file.isOpen()) {
            file.cancelWriting();
            file.commit();  // only removes the temporary file
        }
    } else if (!file.commit())
        why = file.errorString();
    if (why.isEmpty()) {
        folder_ = QFileInfo(path).absolutePath();
        return true;
    }
    file.cancelWriting();
    QMessageBox::warning(&parent, QCoreApplication::applicationName(),
                         QStringLiteral("%1 n'a pas été enregistré dans « %2 » : %3.")
                             .arg(what_, QDir::toNativeSeparators(path), why));
    return false;
}

}  // namespace ohmira::ui
