#pragma once

// The frame the roll-call screens share: the title bar (a back button on a
// pushed page, the two-line title with the school's name, one action) over
// a body that shows a loading view, a load error with "Tekrar dene", or the
// scrolling page centred at a width.

#include "bilesenler/ikonlar.h"

#include <QWidget>

#include <functional>

class BilgiKutusu;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class UstBaslik;

class EkranIskeleti : public QWidget
{
    Q_OBJECT
public:
    // `tekrar` runs on "Tekrar dene".
    EkranIskeleti(const QString &baslik, const QString &yukleniyorMetni, int sayfaGenisligi, std::function<void()> tekrar,
                  QWidget *ebeveyn = nullptr);

    QToolButton *geriEkle(std::function<void()> geri);
    QPushButton *eylemEkle(const QString &ad, const QString &ipucu, Ikon ikon, std::function<void()> eylem);
    // Under the title bar: shown while the screen is busy.
    QWidget *mesgulCubuguEkle();

    // The title's overline: the heading name of the signed-in school.
    void okuluYaz();
    void yukleniyorGoster();
    void hataGoster(const QString &metin);
    void sayfaGoster();

    QWidget *sayfa() const { return sayfa_; }
    QVBoxLayout *sayfaDuzeni() const { return sayfaDuzeni_; }
    QScrollArea *kaydirma() const { return kaydirma_; }

private:
    QString baslik_;
    UstBaslik *ust_;
    QWidget *ustCubuk_;
    QStackedLayout *govde_;
    QWidget *yukleniyor_;
    QWidget *hataSayfasi_;
    BilgiKutusu *hataKutusu_;
    QScrollArea *kaydirma_;
    QWidget *sayfa_;
    QVBoxLayout *sayfaDuzeni_;
};
