// The user at the Print command's dialogs, answering as at the keyboard and keeping every
// message shown: Yes or No to saving a PDF file instead, the path pasted into the file dialog
// and Return (or Escape when there is none), Yes to replacing a file, OK to a message.
#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "qt_modal_watch.h"

namespace rocket::test {

class PrintUser {
public:
    PrintUser() : watch_([this](QWidget& modal) { answer(modal); }) {}

    bool acceptPdf = false;
    QString pdfPath;  // typed into the file dialog; empty: the dialog is cancelled

    QStringList questions;  // the questions asked before the job, in order
    QStringList failures;   // the messages saying the pages were not printed or saved
    int fileDialogs = 0;
    QStringList fileDialogTitles;  // each file dialog's title and the name it suggested
    QStringList suggestedNames;

private:
    void answer(QWidget& modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
            ++fileDialogs;
            fileDialogTitles << dialog->windowTitle();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name != nullptr) suggestedNames << name->text();
            if (pdfPath.isEmpty() || name == nullptr) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            // Pasted whole: typed, the folders on the way would open the completer's list.
            name->setText(pdfPath);
            // Posted: a question about replacing the file runs inside the key press.
            QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box == nullptr) return;
        if (qobject_cast<QFileDialog*>(box->parentWidget()) != nullptr) {
            questions << box->text();
            box->button(QMessageBox::Yes)->click();
        } else if (box->icon() == QMessageBox::Warning) {
            failures << box->text();
            box->button(QMessageBox::Ok)->click();
        } else {
            questions << box->text();
            box->button(acceptPdf ? QMessageBox::Yes : QMessageBox::No)->click();
        }
    }

    ModalWatch watch_;
};

}  // namespace rocket::test
