#pragma once

// The boarding house's leave permits: the running ones, those ending today
// and those to come; ending one when the student is back, deleting one
// entered in error, and the form that gives new ones.

#include "ekranlar/pansiyon/pansiyon_izinleri.h"

#include <QCoro/QCoroTask>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class EkranIskeleti;
class QPushButton;
class QVBoxLayout;
class Tazelenir;
class TembelListe;

class PansiyonIzinleriEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit PansiyonIzinleriEkrani(QWidget *ebeveyn = nullptr);

    QCoro::Task<> yukle();
    QCoro::Task<> bitir(PansiyonIzni izin);
    QCoro::Task<> sil(PansiyonIzni izin);
    QCoro::Task<> izinVer();
    void kapat();

    // What the screen holds, for its tests.
    const std::optional<PansiyonIzinListesi> &liste() const { return liste_; }
    const std::optional<QString> &hataMetni() const { return hata_; }
    bool mesgul() const { return mesgul_; }
    QPushButton *izinVerDugmesi() const { return izinVer_; }
    // Each card as its lines of text, by section heading.
    QStringList bolumBasliklari() const;
    QList<QWidget *> kartlar() const;
    Tazelenir *tazelenir() const { return tazelenir_; }

protected:
    void resizeEvent(QResizeEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    // A part of the list: the note, a section head, a card (of the permit
    // `izinId`) or an empty section's text, keyed by what it shows.
    struct Parca
    {
        QString anahtar;
        QString izinId;
        std::function<QWidget *()> yap;
    };

    // Runs an end or a deletion, then reloads.
    // An end or a deletion of `izin` as its card showed it: the permit is
    // read right before, and one changed, gone or standing for another
    // under its id is said by name and asked about (`onay`: the button that
    // writes all the same; `sonra`: what it then does).
    QCoro::Task<> islem(PansiyonIzni izin, QString yontem, QString yol, std::optional<nlohmann::ordered_json> govde,
                        QString mesaj, QString onay, QString sonra);
    // A press on a button that waits while an action runs: it goes ahead,
    // in turn, once nothing runs.
    void sirayaAl(std::function<QCoro::Task<>()> eylem);
    QCoro::Task<> siradakiler();
    // The end (or with `silme` the deletion) of a permit, if the list still
    // offers it.
    QCoro::Task<> izinIcin(QString izinId, bool silme);
    void insa();
    // The parts as they stood, each card in its place: a card whose permit
    // changed is shown anew at its height, a permit gone leaves its room,
    // a new one comes last.
    QList<Parca> yerindeTutulan(const QList<Parca> &yeni) const;
    // What a permit's card shows.
    QString kartAnahtari(const PansiyonIzni &izin) const;
    QWidget *kart(const PansiyonIzni &izin, QWidget *ebeveyn);

    int yuklemeNo_ = 0;
    std::optional<PansiyonIzinListesi> liste_;
    std::optional<QString> hata_;
    bool mesgul_ = false;
    // After the user's own end or deletion the cards keep their places, so
    // that the next card the user aims at stays under the pointer; the
    // list takes its new order once the pointer has left it.
    bool yerleriTut_ = false;
    QList<Parca> gosterilen_;
    QList<std::function<QCoro::Task<>()>> sira_;
    bool siraIsleniyor_ = false;
    Tazelenir *tazelenir_;

    EkranIskeleti *iskelet_;
    QWidget *mesgulCubugu_;
    QVBoxLayout *icerik_;
    // The list's parts: the note, the section heads and the cards.
    TembelListe *satirlar_;
    QPushButton *izinVer_;
};
