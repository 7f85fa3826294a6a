#pragma once

// Parts the boarding and bus screens share: the row of the shown day with
// "Bugün" and "Tarih seç", the "Numara ile" button and the mark buttons of
// its pad, the search field, a row of chips that scrolls sideways and the
// boxes over and under the list.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class BilgiKutusu;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

class GunSatiri : public QWidget
{
    Q_OBJECT
public:
    GunSatiri(std::function<void()> bugun, std::function<void()> tarihSec, QWidget *ebeveyn = nullptr);

    // The day's text, and "Bugün" while another day is shown.
    void setGun(const QString &metin, bool baskaGun);
    QString metin() const;
    QPushButton *bugunDugmesi() const { return bugun_; }
    QPushButton *tarihDugmesi() const { return tarihSec_; }

private:
    QLabel *metin_;
    QPushButton *bugun_;
    QPushButton *tarihSec_;
};

namespace yoklama_parcalari {

QPushButton *numaraDugmesi(QWidget *ebeveyn);
// "Öğrenci adı veya numarası ara", with a clear button.
QLineEdit *aramaAlani(QWidget *ebeveyn);
// The chips go into `satir`.
QScrollArea *cipSatiri(QHBoxLayout *&satir, QWidget *ebeveyn);
// The amber box of a reload that failed while a day is shown.
BilgiKutusu *yuklemeUyarisi(QWidget *ebeveyn);
// "Yalnızca görüntüleme: …" over a day that cannot be changed.
BilgiKutusu *saltOkunurKutusu(QWidget *ebeveyn);
// The amber box of a list that nobody filled in.
BilgiKutusu *listeBosKutusu(const QString &metin, QWidget *ebeveyn);

// The row of the number pad's mark buttons under the student it found.
QWidget *panoSatiri(QWidget *baglam);
// A button that sets a mark: filled in the mark's colour while the mark is
// set, else outlined in it.
QPushButton *isaretDugmesi(const QString &metin, const QColor &renk, bool isaretli, QWidget *ebeveyn);
// A mark button of that row.
QPushButton *panoDugmesi(QWidget *satir, const QString &ad, const QString &metin, const QColor &renk, bool isaretli);

} // namespace yoklama_parcalari
