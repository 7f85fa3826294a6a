#pragma once

// The timetable editor's panel of unplaced cards, wide with its groups and
// search, or narrow with their number only.

#include "bilesenler/cizelge_ogeleri.h"
#include "cekirdek/ders_programi/ders_cizelgesi_durumu.h"

#include <QTimer>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The chips of the groups, drawn in one widget so that a school whose every
// card waits stays quick.
class BekleyenListesi : public QWidget
{
    Q_OBJECT
public:
    explicit BekleyenListesi(QWidget *ebeveyn = nullptr);

    void ayarla(const Okul *okul, QList<BekleyenGrubu> gruplar, std::optional<TutulanKart> tutulan);
    const QList<BekleyenGrubu> &gruplar() const { return gruplar_; }
    // Where a group's card is, for tests; empty when there is none.
    QRect kartYeri(qsizetype grup, qsizetype kart) const;
    // The card under the pointer that cannot be pressed yet, washed out;
    // empty when there is none.
    QRect golge() const { return hedefler_.golge(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void tiklandi(const BekleyenKart &kart);
    void bolunecek(const BekleyenKart &kart);

protected:
    void paintEvent(QPaintEvent *olay) override;
    void mousePressEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void mouseMoveEvent(QMouseEvent *olay) override;
    void leaveEvent(QEvent *olay) override;
    void resizeEvent(QResizeEvent *olay) override;

private:
    struct Oge
    {
        QRect alan;
        // -1 for a group's heading.
        qsizetype kart = -1;
        qsizetype grup = 0;
    };
    QList<Oge> yerlestir(int genislik) const;
    std::optional<Oge> altinda(const QPoint &nokta) const;
    bool tutuluyor(const BekleyenKart &kart) const;
    // A chip by what it shows.
    QString hedefAdi(const Oge &o) const;
    QList<BoyaliHedefler::Hedef> hedefListesi() const;

    const Okul *okul_ = nullptr;
    QList<BekleyenGrubu> gruplar_;
    std::optional<TutulanKart> tutulan_;
    QTimer uzunBasma_;
    QTimer ipucu_;
    std::optional<BekleyenKart> basilan_;
    bool uzunBasildi_ = false;
    std::optional<Oge> uzerinde_;
    BoyaliHedefler hedefler_;
};

class GenisBekleyenPaneli : public QWidget
{
    Q_OBJECT
public:
    explicit GenisBekleyenPaneli(QWidget *ebeveyn = nullptr);

    void ayarla(const Okul &okul, const QList<BekleyenKart> &kartlar, CizelgeGorunumu gorunum,
                const QString &aramaAnahtari, const std::optional<TutulanKart> &tutulan);
    QLabel *ozet() const { return ozet_; }
    QLineEdit *arama() const { return arama_; }
    BekleyenListesi *liste() const { return liste_; }
    QPushButton *daraltDugmesi() const { return daralt_; }

Q_SIGNALS:
    void daralt();
    // The typed text's name key.
    void aramaDegisti(const QString &anahtar);
    void tiklandi(const BekleyenKart &kart);
    void bolunecek(const BekleyenKart &kart);

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QLabel *ozet_;
    QLineEdit *arama_;
    BekleyenListesi *liste_;
    QPushButton *daralt_;
};

class DarBekleyenPaneli : public QWidget
{
    Q_OBJECT
public:
    explicit DarBekleyenPaneli(QWidget *ebeveyn = nullptr);

    void ayarla(qsizetype sayi);
    QPushButton *genisletDugmesi() const { return genislet_; }
    QLabel *sayi() const { return sayi_; }

Q_SIGNALS:
    void genislet();

private:
    QPushButton *genislet_;
    QLabel *sayi_;
};
