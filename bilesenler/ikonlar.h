#pragma once

// The program's icons: the line icons drawn in code and the 3-D module
// pictures.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

// The program's line icons, drawn in code on a 24 by 24 grid.
enum class Ikon {
    ileri, girisYap, degistir, yenile, onay, okul, kisi, kilit, goz, gozKapali, hata, bilgi, gizlilik,
    cikis, saat, et, geri, ay, gunes, anahtar, zar, kopyala, telefon, cop, arti, kisiEkle, kalem, daha, yerImi,
    semsiye, takvim, megafon, makbuz, ara, yukle, indir, grup, kapat, belge, liste,
    kilitAcik, guc, bakim, guncelleme, baglantiKes, baglanti, tahta, sagOk, solOk, yakinlas, uzaklas, sigdir,
    oynat, duraklat, geri10, ileri10, sesKapali, sesAz, sesCok, dur, tablo, kaliciSil, ayar, kitap, asagiOk,
    yukariOk, suzgec, kutuIsaretli, kutuBos, konum
};

// Draws an icon into a square in a colour: how the shared controls take the
// icons a screen draws itself.
using IkonCizici = std::function<void(QPainter &, const QRectF &, const QColor &)>;

namespace ortak {

// An icon drawn whenever it is painted, in the colour `renk` gives then
// (asked with false for the disabled look): it follows the state of what
// shows it and a switch of the theme.
QIcon canliIkon(IkonCizici ciz, std::function<QColor(bool etkin)> renk);

void ikonCiz(QPainter &p, Ikon ikon, const QRectF &alan, const QColor &renk);
// One of the line icons as a drawer.
IkonCizici cizici(Ikon ikon);
QPixmap ikonResmi(Ikon ikon, int boyut, const QColor &renk, qreal oran = 2.0);
// A transparent square picture of `boyut` logical pixels at the pixel ratio,
// drawn by `ciz` into (0, 0, boyut, boyut).
QPixmap cizimResmi(int boyut, qreal oran, const std::function<void(QPainter &, const QRectF &)> &ciz);

} // namespace ortak

// The program's 3-D module pictures.
enum class Ikon3B { dersProgrami, kiyafet, mesem, nobet, pansiyon, pansiyonNobet, raporlar, sinav, tahta,
                    tasimali, yemekhane, yonetim };

namespace ikon3b {
QString ad(Ikon3B deger);
// The picture's file name: capitals become "_" and the lower-case letter.
QString dosya(Ikon3B deger);
} // namespace ikon3b
