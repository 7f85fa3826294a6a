/*
 * Holds the transfer screen's data and turns class-days, results and page snapshots into Turkish
 * texts and colours; it neither loads nor transfers anything itself. A new range drops the list
 * and arms the automatic selection, the next successful load uses it up, and later loads only trim
 * the selection. The selection is stored as keys, not as class-days, so it carries over when a
 * reload replaces the list. The text functions are static and work from their arguments alone.
 */
#include "cekirdek/mesem/emesem_aktarim_durumu.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

namespace {

// QRgb is laid out as 0xAARRGGBB; the leading FF makes each colour opaque.
constexpr QRgb yesil = 0xFF2F8F5B;
constexpr QRgb kirmizi = 0xFFD2453B;
constexpr QRgb kehribar = 0xFFC9851A;
constexpr QRgb mavi = 0xFF3D7A9E;

// A fixed locale, so month and day names are Turkish whatever the system's language is.
QLocale turkce()
{
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

} // namespace

// Both ends count, hence 13 and not 14: 14 March 2025 gives 1 March to 14 March.
EmesemAktarimDurumu::EmesemAktarimDurumu(const QDate &gun) : bas_(gun.addDays(-13)), bit_(gun)
{
}

// Dropping the list keeps class-days of the old range from being shown or run under the new one.
// Old keys may linger in secili_, but seciliGunler finds nothing until yuklendi, which then
// selects from scratch.
void EmesemAktarimDurumu::araligiAyarla(const QDate &bas, const QDate &bit)
{
    const QPair<QDate, QDate> aralik = emesem::aralikSiniri(bas, bit);
    bas_ = aralik.first;
    bit_ = aralik.second;
    gunler_.reset();
    otomatikSec_ = true;
}

// A silent load leaves an earlier error standing until its own outcome is known.
void EmesemAktarimDurumu::yuklemeBasladi(bool sessiz)
{
    if (!sessiz)
        yuklemeHatasi_.reset();
}

void EmesemAktarimDurumu::yuklendi(QList<EmesemGunu> gunler)
{
    gunler_ = std::move(gunler);
    yuklemeHatasi_.reset();
    const QList<EmesemSinifGunu> hepsi = tumu();
    // Only the first load after a new range selects by itself; a later reload must not undo the
    // user's choices.
    if (otomatikSec_) {
        otomatikSec_ = false;
        secili_.clear();
        for (const EmesemSinifGunu &g : hepsi) {
            // Selected are class-days not yet transferred, or changed since, with attendance taken
            // in all lessons and no student undecided. With 5 of 6 lessons taken, a class-day is
            // left for the user to pick.
            if ((!g.aktarim || g.degisti()) && g.alinan >= g.ders && g.kararsiz().isEmpty())
                secili_.insert(g.anahtar());
        }
    }
    QSet<QString> var;
    for (const EmesemSinifGunu &g : hepsi)
        var.insert(g.anahtar());
    // Drops keys of class-days that are no longer in the list, so they do not come back selected
    // if a later load brings them again.
    secili_.intersect(var);
}

// A failed silent load is kept quiet while an earlier list can still be shown; with no list, the
// error is the only thing to show. The list itself is not touched.
void EmesemAktarimDurumu::yuklemeBasarisiz(const QString &metin, bool sessiz)
{
    if (!sessiz || !gunler_)
        yuklemeHatasi_ = metin;
}

// Empty before the first load, so callers need not test gunler_ themselves.
QList<EmesemSinifGunu> EmesemAktarimDurumu::tumu() const
{
    QList<EmesemSinifGunu> l;
    if (gunler_) {
        for (const EmesemGunu &g : *gunler_)
            l += g.siniflar;
    }
    return l;
}

QList<EmesemSinifGunu> EmesemAktarimDurumu::seciliGunler() const
{
    QList<EmesemSinifGunu> l;
    // Walks the list instead of the set, because QSet has no dependable order.
    for (const EmesemSinifGunu &g : tumu()) {
        if (secili_.contains(g.anahtar()))
            l.append(g);
    }
    return l;
}

// Order comes from the argument and content from the current list, matched by key. Of three
// class-days whose second has vanished, the first and third are returned with their present
// decisions.
QList<EmesemSinifGunu> EmesemAktarimDurumu::guncelleri(const QList<EmesemSinifGunu> &gunler) const
{
    QHash<QString, EmesemSinifGunu> simdi;
    for (const EmesemSinifGunu &g : tumu())
        simdi.insert(g.anahtar(), g);
    QList<EmesemSinifGunu> l;
    for (const EmesemSinifGunu &g : gunler) {
        if (const auto it = simdi.constFind(g.anahtar()); it != simdi.cend())
            l.append(*it);
    }
    return l;
}

// The key is not checked against the list; an unknown one has no effect in seciliGunler and goes
// at the next load.
void EmesemAktarimDurumu::secimiDegistir(const QString &anahtar, bool secili)
{
    if (secili)
        secili_.insert(anahtar);
    else
        secili_.remove(anahtar);
}

void EmesemAktarimDurumu::acikDegistir(const QString &anahtar)
{
    // remove tells whether the key was there, so one call both folds an open card and detects a
    // closed one.
    if (!acik_.remove(anahtar))
        acik_.insert(anahtar);
}

void EmesemAktarimDurumu::adimEkle(const QDateTime &zaman, const QString &metin)
{
    adimlar_.append(zaman.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + metin);
    // Trimmed after appending, so the newest line always stays: the 61st pushes out the first.
    while (adimlar_.size() > enCokAdim)
        adimlar_.removeFirst();
}

// Counts entries, not persons: a student with a code on two class-days counts twice.
int EmesemAktarimDurumu::toplam(const QList<EmesemSinifGunu> &gunler)
{
    int n = 0;
    for (const EmesemSinifGunu &g : gunler)
        n += g.kodlar().size();
    return n;
}

QString EmesemAktarimDurumu::onayMetni(const QList<EmesemSinifGunu> &gunler)
{
    QString metin = QString::number(gunler.size()) + QStringLiteral(" sınıf-gün, toplam ") + QString::number(toplam(gunler))
                    + QStringLiteral(" öğrencinin devamsızlığı sağdaki e-MESEM oturumunda \"Sınıf Devamsızlık Girişi\" "
                                     "ekranına yazılıp kaydedilecek.");
    // The class-days named: a card's own "Aktar" asks about its class-day.
    constexpr qsizetype enCok = 5;
    QStringList adlar;
    for (qsizetype i = 0; i < gunler.size() && i < enCok; ++i)
        adlar.append(gunler[i].sinif + QStringLiteral(", ") + gunBicimi(gunler[i].gun()));
    // Keeps the dialog short. Seven class-days give five names and "ve 2 sınıf-gün daha"; exactly
    // five give no extra line.
    if (gunler.size() > enCok)
        adlar.append(QStringLiteral("ve ") + QString::number(gunler.size() - enCok) + QStringLiteral(" sınıf-gün daha"));
    return metin + QLatin1Char('\n') + adlar.join(QLatin1Char('\n'));
}

QString EmesemAktarimDurumu::girisBekleniyor()
{
    return QStringLiteral("Programın gördüğü: e-MESEM'e giriş bekleniyor (e-Devlet / MEBBİS sayfası; program bu "
                          "sayfalara dokunmaz)");
}

// An unanswering page is tested first, since its other fields would say little about the present.
// Otherwise the parts are joined in a fixed order, and only the last of the page's warnings is
// shown.
QString EmesemAktarimDurumu::durumMetni(const EmesemDurum &d)
{
    QString metin;
    if (d.yanitsiz) {
        metin = QStringLiteral("e-MESEM sayfası cevap vermiyor (bu ekrandan çıkıp yeniden girin)");
    } else if (d.sayfa) {
        QStringList p;
        p << (d.baslik.isEmpty() ? QStringLiteral("sınıf seçilmedi") : d.baslik);
        p << QString::number(d.satirlar.size()) + QStringLiteral(" öğrenci");
        // Three cases from two flags: present and enabled is "açık", present but disabled is
        // "kapalı", and absent is "yok" whatever kaydetEtkin says.
        p << (d.kaydet && d.kaydetEtkin ? QStringLiteral("Kaydet açık")
                                        : d.kaydet ? QStringLiteral("Kaydet kapalı") : QStringLiteral("Kaydet yok"));
        if (d.mesgul)
            p << QStringLiteral("e-MESEM cevap veriyor…");
        if (!d.uyarilar.isEmpty())
            p << QStringLiteral("e-MESEM mesajı: ") + d.uyarilar.last();
        metin = p.join(QStringLiteral(" · "));
    } else {
        metin = QStringLiteral("devamsızlık ekranı açık değil (giriş yapıp \"Devamsızlık ekranı\"na basın)");
    }
    return QStringLiteral("Programın gördüğü: ") + metin;
}

QString EmesemAktarimDurumu::gunBicimi(const QDate &gun)
{
    return turkce().toString(gun, QStringLiteral("d MMMM yyyy dddd"));
}

QString EmesemAktarimDurumu::gunBasligi(const EmesemGunu &gun)
{
    // tarih is ISO text such as "2025-03-14" and has to be parsed before it can be written in
    // Turkish form.
    QString metin = gunBicimi(QDate::fromString(gun.tarih, Qt::ISODate));
    if (gun.tatil)
        metin += QStringLiteral(" (tatil: ") + *gun.tatil + QLatin1Char(')');
    return metin;
}

// The year stands only at the end: "1 Mar – 14 Mar 2025".
QString EmesemAktarimDurumu::aralikMetni(const QDate &bas, const QDate &bit)
{
    return turkce().toString(bas, QStringLiteral("d MMM")) + QStringLiteral(" – ")
           + turkce().toString(bit, QStringLiteral("d MMM yyyy"));
}

// The first chip is always present and the others join when they apply, so a card has one to four.
// Three codes, 5 of 6 lessons, two undecided students and a change after transfer give all four.
QList<QPair<QString, QRgb>> EmesemAktarimDurumu::cipler(const EmesemSinifGunu &g)
{
    QList<QPair<QString, QRgb>> l;
    const int kod = g.kodlar().size();
    if (kod == 0)
        l.append({QStringLiteral("Devamsız yok"), yesil});
    else
        l.append({QString::number(kod) + QStringLiteral(" öğrenci yazılacak"), mavi});
    if (g.alinan < g.ders)
        l.append({QStringLiteral("Yoklama %1/%2 ders").arg(g.alinan).arg(g.ders), kehribar});
    if (const qsizetype k = g.kararsiz().size(); k > 0)
        l.append({QString::number(k) + QStringLiteral(" öğrencinin kararı yok"), kehribar});
    if (g.aktarim) {
        // A change outweighs the earlier transfer: its time and sender are shown only while the
        // decisions are still the same.
        if (g.degisti()) {
            l.append({QStringLiteral("Aktarıldıktan sonra değişti"), kirmizi});
        } else {
            QString metin = QStringLiteral("Aktarıldı ") + g.aktarim->zaman.toString(QStringLiteral("d.MM HH:mm"));
            if (!g.aktarim->aktaran.isEmpty())
                metin += QStringLiteral(" · ") + g.aktarim->aktaran;
            l.append({metin, yesil});
        }
    }
    return l;
}

QList<EmesemAktarimDurumu::OgrenciSatiri> EmesemAktarimDurumu::ogrenciSatirlari(const EmesemSinifGunu &g)
{
    QList<OgrenciSatiri> l;
    for (const EmesemOgrencisi &o : g.ogrenciler) {
        const std::optional<int> kod = emesem::emesemKodu(o.karar, o.neden);
        // Without a code a student is listed only when absent from some lesson. Two missed lessons
        // without a decision give "karar yok (2 ders yok)", while none gives no line.
        if (!kod && o.yok <= 0)
            continue;
        l.append({o.numara, o.tamAd(),
                  kod ? emesem::emesemDegerAdi(*kod)
                      : QStringLiteral("karar yok (") + QString::number(o.yok) + QStringLiteral(" ders yok)"),
                  kod.has_value()});
    }
    return l;
}

QString EmesemAktarimDurumu::sonucBasligi(const EmesemSonucu &r)
{
    return r.sinifGunu.sinif + QStringLiteral(" · ") + turkce().toString(r.sinifGunu.gun(), QStringLiteral("d MMMM"));
}

QStringList EmesemAktarimDurumu::sonucSatirlari(const EmesemSonucu &r)
{
    QStringList l;
    // After an error the count covers the rows confirmed before it, so the user sees that part of
    // the class-day may already be stored. Notes and the page's notice follow in either case.
    if (r.hata) {
        QString m = QStringLiteral("Durdu: ") + *r.hata;
        if (!r.yazilanlar.isEmpty())
            m += QStringLiteral(" (") + QString::number(r.yazilanlar.size()) + QStringLiteral(" öğrenci yazılmıştı)");
        l << m;
    } else {
        QString m = QString::number(r.yazilanlar.size()) + QStringLiteral(" öğrenci yazıldı");
        if (!r.zatenYazili.isEmpty())
            m += QStringLiteral(" · ") + QString::number(r.zatenYazili.size()) + QStringLiteral(" öğrenci zaten yazılıydı");
        if (!r.notlar.isEmpty())
            m += QStringLiteral(" · ") + QString::number(r.notlar.size()) + QStringLiteral(" öğrenciye dokunulmadı");
        l << m;
    }
    for (const EmesemNotu &n : r.notlar)
        l << QStringLiteral("No ") + n.first + QStringLiteral(": ") + n.second;
    if (!r.bildirim.isEmpty())
        l << r.bildirim;
    return l;
}

// An error outranks notes: red if the run stopped, amber if some students were left untouched,
// green otherwise.
QRgb EmesemAktarimDurumu::sonucRengi(const EmesemSonucu &r)
{
    if (r.hata)
        return kirmizi;
    return r.notlar.isEmpty() ? yesil : kehribar;
}

QString EmesemAktarimDurumu::durduMetni(const EmesemSinifGunu &g, const QString &hata)
{
    return g.sinif + QStringLiteral(", ") + gunBicimi(g.gun()) + QStringLiteral(": ") + hata
           + QStringLiteral("\n\nKalan sınıf-günlerle devam edilsin mi?");
}

// Sorts copies, so the callers' lists keep their order. The same entries in another order are
// equal; a changed, added or repeated entry makes them differ.
bool EmesemAktarimDurumu::ayniKodlar(const EmesemKodlari &a, const EmesemKodlari &b)
{
    EmesemKodlari x = a;
    EmesemKodlari y = b;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

QString EmesemAktarimDurumu::degistiMetni(const EmesemSinifGunu &g)
{
    QStringList satirlar;
    for (const OgrenciSatiri &s : ogrenciSatirlari(g)) {
        // Undecided students are left out, because the question is about what will be written.
        if (s.kodlu)
            satirlar.append(QStringLiteral("No ") + s.numara + QLatin1Char(' ') + s.ad + QStringLiteral(": ") + s.deger);
    }
    QString metin = g.sinif + QStringLiteral(", ") + gunBicimi(g.gun())
                    + QStringLiteral(": aktarım onaylandıktan sonra kararlar değişti. ");
    // With no codes left the transfer can still be confirmed: an empty plan makes it compare and
    // not save.
    if (satirlar.isEmpty())
        metin += QStringLiteral("Şimdi yazılacak öğrenci yok; aktarım e-MESEM'deki listeyi yalnızca karşılaştırır.");
    else
        metin += QStringLiteral("Şimdi yazılacak:\n") + satirlar.join(QLatin1Char('\n'));
    return metin + QStringLiteral("\n\nBu sınıf-gün aktarılsın mı?");
}
