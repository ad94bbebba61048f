// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

namespace leafsmith {

class ClickLabel;
class Dialogs;

inline const char* const kProductWebSite = "https://leafsmith.example/";

// The About window: the product's name and picture; the picture opens the product's web site.
class TAboutFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutFrm(Dialogs& dialogs, QWidget* parent = nullptr);

public slots:
    void imgAboutClick();
    void btnOkClick() { accept(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Dialogs& m_dialogs;
    ClickLabel* m_picture = nullptr;
};

} // namespace leafsmith
