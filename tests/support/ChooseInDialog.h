#pragma once
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QtTest>

#include "tests/support/WhenShown.h"

// Chooses `file` under the dialog's entry `filter` (its whole filter, or
// its label alone: "其他圖片", whose patterns follow the formats installed)
// and confirms, as a user typing the whole path would. Should the dialog
// refuse, it is cancelled (and any box over it closed), so the test fails
// instead of hanging.
inline void WhenDialogShownChoose(const QString& filter, const QString& file)
{
    WhenShown<QFileDialog>([=](QFileDialog* dialog) {
        QString entry = filter;
        for (const QString& f : dialog->nameFilters())
            if (f.startsWith(filter + " (")) entry = f;
        dialog->selectNameFilter(entry);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText(file);
        static_cast<QDialog*>(dialog)->accept();  // as the Open button does
        QTimer::singleShot(3000, dialog, [dialog] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->reject();
            if (dialog->isVisible()) dialog->reject();
        });
    });
}
