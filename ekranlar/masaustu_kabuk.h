#pragma once

#include <QWidget>

class QLabel;

// The desktop shell: what the main window shows while the session is open.
class MasaustuKabuk : public QWidget
{
    Q_OBJECT
public:
    explicit MasaustuKabuk(QWidget *ebeveyn = nullptr);

private:
    void yenile();
    QLabel *ad_;
};
