#pragma once

// What the two MESEM pool tabs share: the application-wide signal that a
// pool changed (the programme tab reloads on it), the one-field name dialog,
// the card of a pool entry, and the frame each tab is built on.

#include "bilesenler/ikonlar.h"
#include "cekirdek/mesem/mesem_programi.h"
#include "ekranlar/mesem/mesem_ortak.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QWidget>

#include <optional>

class Oturum;
class QFont;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;
class Tazelenir;

namespace mesem_havuz_ekrani {

// A counter that every successful write of a pool raises by one.
class HavuzBildirici : public QObject
{
    Q_OBJECT
public:
    int deger() const { return deger_; }
    void artir();

Q_SIGNALS:
    void degisti(int deger);

private:
    int deger_ = 0;
};

HavuzBildirici &mesemHavuzDegisti();

// Asks for one name; none when cancelled, or when the trimmed name with
// single blanks is empty or equal to `ilk`.
QCoro::Task<std::optional<QString>> adSor(QWidget *baglam, QString baslik, QString etiket, int enCok = 60,
                                          QString ilk = {}, std::optional<QString> ipucu = std::nullopt);

// The card of a pool entry: an icon tile and the entry's name; the tab puts
// its lines under the name and its mark at the right end of the row.
class HavuzKarti : public TiklanirKart
{
    Q_OBJECT
public:
    HavuzKarti(IkonCizici ikon, const QColor &renk, const QString &ad, const QFont &yaziTipi, int aralik, QWidget *ebeveyn);

    QVBoxLayout *metinler() const { return metinler_; }
    QHBoxLayout *satir() const { return satir_; }

private:
    QHBoxLayout *satir_;
    QVBoxLayout *metinler_;
};

} // namespace mesem_havuz_ekrani

// The frame of a pool tab: a list covering the tab that reloads when pulled
// down, the tab's own header with the search field, and under them the part
// rebuilt from the pool. It runs the load with its error, the quiet refresh
// and the write of the pool.
class MesemHavuzSekmesi : public QWidget
{
    Q_OBJECT
public:
    // A quiet load keeps a shown pool when it fails.
    QCoro::Task<> yukle(bool sessiz = false);

    const std::optional<QString> &hata() const { return hata_; }
    QLineEdit *aramaAlani() const { return arama_; }
    QList<TiklanirKart *> kartlar() const;
    QStringList metinler() const;
    Tazelenir *tazelenir() const { return tazelenir_; }

protected:
    // `ad` names the tab. The tab then adds its header to `liste()`, places
    // the field of `aramaKur` in it and calls `baslat`.
    MesemHavuzSekmesi(const QString &ad, QWidget *ebeveyn);

    MesemListesi *liste() const { return liste_; }
    // The search field; each change of its text rebuilds the tab.
    QLineEdit *aramaKur(const QString &ipucu);
    // Adds the rebuilt part under the header and starts the first load.
    void baslat();

    // Sends the tab's load requests and keeps their answers; false when the
    // tab went away meanwhile.
    virtual QCoro::Task<bool> getir(Oturum &oturum) = 0;
    virtual bool yuklu() const = 0;
    // Takes a write's answer, which carries the whole pool.
    virtual void havuzuAl(const Json &cevap) = 0;
    // Rebuilds what the tab shows, through `icerigiBosalt`.
    virtual void insa() = 0;

    // Empties the rebuilt part; without a pool it puts the load error or the
    // progress indicator there and gives false.
    bool icerigiBosalt();
    QWidget *icerik() const { return icerik_; }
    // The count line over the cards.
    void sayiEkle(const QString &metin);
    // The blue box of an empty pool.
    void bosEkle(const QString &metin);

    // PUT of `yol`. On success the pool-change signal rises even when the tab
    // is gone; a tab still there takes the answer and shows `mesaj`. A
    // failure shows in red and gives false.
    QCoro::Task<bool> yaz(QString yol, Json govde, QString mesaj);

private:
    std::optional<QString> hata_;
    MesemListesi *liste_;
    QLineEdit *arama_ = nullptr;
    QWidget *icerik_ = nullptr;
    Tazelenir *tazelenir_ = nullptr;
};
