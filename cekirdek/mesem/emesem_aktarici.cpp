/*
 * Drives the attendance page through sayfa_ and judges progress by comparing EmesemDurum
 * snapshots. aktar runs aktarBir at most twice; aktarBir chains hazirla and sinifVeGun, and each
 * step works on the snapshot the step before it returned. Apart from opening the menu and choosing
 * row values, page actions go through istek, which rests on durumuBekle, the one place that polls,
 * times out and notices a stop. Failures travel as EmesemHatasi up to aktarBir, which turns them
 * into the result's hata.
 */
#include "cekirdek/mesem/emesem_aktarici.h"

#include <QHash>
#include <QSet>

namespace {

// Both sides are compared as emesemSinifAnahtari keys, not as raw names. With no class chosen on
// the page the answer is false.
bool sinifTamam(const EmesemDurum &d, const QString &anahtar)
{
    const std::optional<EmesemSecim> s = d.secim();
    return s && emesem::emesemSinifAnahtari(s->sinif) == anahtar;
}

// The day must be the only one selected. With 12 and 13 March both selected, a wanted 13 March
// still gives false, and sinifVeGun then clears the calendar before choosing.
bool gunTamam(const EmesemDurum &d, const QString &anahtar, const QDate &tarih)
{
    return sinifTamam(d, anahtar) && d.takvim.size() == 1 && d.takvim.first() == tarih;
}

// Year and month both count, so March 2024 does not pass for March 2025. A calendar without a
// known month gives false, which makes gunuSec ask for the month.
bool ayinda(const EmesemDurum &d, const QDate &tarih)
{
    return d.takvimAy && d.takvimAy->year() == tarih.year() && d.takvimAy->month() == tarih.month();
}

// Row number to value, for the comparisons before and after Save. If a number occurs twice the
// later row wins, because insert replaces.
QHash<QString, int> satirDegerleri(const EmesemDurum &d)
{
    QHash<QString, int> sonuc;
    for (const EmesemSatiri &r : d.satirlar)
        sonuc.insert(r.no, r.deger);
    return sonuc;
}

} // namespace

// sayfa is kept as a reference, so it must outlive this object and every task still running on it.
EmesemAktarici::EmesemAktarici(EmesemSayfasi &sayfa, std::function<void(const QString &)> gunluk,
                               std::function<bool()> durdur, EmesemSaati saat, EmesemSureleri sureler)
    : sayfa_(sayfa), gunluk_(std::move(gunluk)), durdur_(std::move(durdur)), saat_(std::move(saat)),
      sureler_(sureler)
{
}

QString EmesemAktarici::menuMesaji(const QString &gorulen)
{
    return QStringLiteral("e-MESEM menüsünde \"Sınıf Devamsızlık Girişi\" bulunamadı (menüde görülen: ") + gorulen
           + QStringLiteral("). Soldaki menüden Kurum İşlemleri › Öğrenci İşlemleri › Sınıf Devamsızlık Girişi'ni "
                            "açıp yeniden deneyin.");
}

// Returns the first snapshot in which the screen is open, ready and not busy and tamam holds, so
// tamam is not asked about a page still answering. The parameters are taken by value because a
// coroutine can outlive the caller's temporaries.
QCoro::Task<EmesemDurum> EmesemAktarici::durumuBekle(Kosul tamam, QString etiket)
{
    const qint64 son = saat_.simdiMs() + sureler_.beklemeSiniri.count();
    for (;;) {
        if (durdur_())
            throw EmesemHatasi(QStringLiteral("Durduruldu."));
        EmesemDurum d = co_await sayfa_.durum();
        if (d.sayfa && d.hazir && !d.mesgul && tamam(d))
            co_return d;
        // The limit is tested after the snapshot was judged, so at least one look is taken and an
        // answer seen in the last round still counts. With the default 60000 ms, a wait begun at
        // 10000 gives up at the first unfit snapshot from 70000 on.
        if (saat_.simdiMs() >= son) {
            // The order picks the most telling cause: a page that does not answer, then a screen
            // that is not open, and only then the general message with the label and the last
            // snapshot's summary.
            if (d.yanitsiz)
                throw EmesemHatasi(QStringLiteral(
                    "e-MESEM sayfası cevap vermiyor (sayfayı bekleten görünmez bir pencere kalmış olabilir). Bu "
                    "ekrandan çıkıp yeniden girin ve e-MESEM'e yeniden giriş yapın."));
            if (!d.sayfa)
                throw EmesemHatasi(QStringLiteral(
                    "e-MESEM devamsızlık ekranı açık değil (oturum düşmüş olabilir). Giriş yapıp yeniden deneyin."));
            throw EmesemHatasi(QStringLiteral("e-MESEM cevap vermedi (") + etiket + QStringLiteral("). Son görülen: ")
                               + d.ozet());
        }
        co_await saat_.bekle(sureler_.yoklama);
    }
}

// Runs one page action and returns the settled state after it. The end is recognised by a
// difference from the earlier snapshot, so an action that changes nothing would wait until the
// time limit; callers therefore skip steps whose goal is already met.
QCoro::Task<EmesemDurum> EmesemAktarici::istek(Eylem eylem, Kosul tamam, QString etiket)
{
    // Must be taken before the action, or the answer could already be in it and no change would be
    // seen.
    const EmesemDurum onceki = co_await sayfa_.durum();
    co_await eylem();
    // A postback that ended with an error ends the wait too: the page will
    // not reach the state asked for, and its error is what to report.
    const Kosul degisip = [onceki, tamam](const EmesemDurum &d) {
        return d.degisti(onceki) && (tamam(d) || (d.istekHatasi && !d.istekHatasi->isEmpty()));
    };
    const EmesemDurum cevap = co_await durumuBekle(degisip, etiket);
    if (cevap.istekHatasi && !cevap.istekHatasi->isEmpty())
        throw EmesemHatasi(QStringLiteral("e-MESEM hata verdi (") + etiket + QStringLiteral("): ") + *cevap.istekHatasi);
    co_await saat_.bekle(sureler_.degisimdenSonra);
    // A second wait after the pause, now for tamam alone: the page may have moved on since the
    // first match, and callers need the later snapshot.
    co_return co_await durumuBekle(tamam, etiket);
}

QCoro::Task<EmesemDurum> EmesemAktarici::hazirla(QDate tarih)
{
    // Taken before the menu is used, so that an attendance screen already open is not mistaken for
    // the newly opened one.
    const EmesemDurum onceki = co_await sayfa_.durum();
    gunluk_(QStringLiteral("e-MESEM menüsünden Sınıf Devamsızlık Girişi açılıyor"));
    const std::optional<QString> gorulen = co_await sayfa_.devamsizlikEkraninaGit();
    // A value here means the menu entry was not found; it holds what was seen in the menu instead.
    if (gorulen)
        throw EmesemHatasi(menuMesaji(*gorulen));
    const QString etiket = QStringLiteral("devamsızlık ekranı");
    const Kosul yeni = [onceki](const EmesemDurum &d) { return d.degisti(onceki); };
    co_await durumuBekle(yeni, etiket);
    co_await saat_.bekle(sureler_.acilistanSonra);
    const Kosul herhangi = [](const EmesemDurum &) { return true; };
    // The condition accepts anything, but durumuBekle still asks for an open, ready and idle
    // screen, so this yields a fresh snapshot after the opening pause.
    EmesemDurum d = co_await durumuBekle(herhangi, etiket);

    const QString donem = emesem::emesemDonemi(tarih);
    if (d.donem != donem) {
        gunluk_(QStringLiteral("Dönem seçiliyor: ") + donem);
        const Eylem sec = [this, donem] { return sayfa_.donemSec(donem); };
        const Kosul secildi = [donem](const EmesemDurum &s) { return s.donem == donem; };
        d = co_await istek(sec, secildi, QStringLiteral("dönem"));
    }
    // Tested on the snapshot that follows the term request, so a tab that moved with the term is
    // put right here.
    if (d.sekme != QLatin1String("1")) {
        const Eylem sec = [this] { return sayfa_.sekmeSec(QStringLiteral("1")); };
        const Kosul secildi = [](const EmesemDurum &s) { return s.sekme == QLatin1String("1"); };
        d = co_await istek(sec, secildi, QStringLiteral("Okul Devamsızlık Bilgisi sekmesi"));
    }
    co_return d;
}

// The month is brought into view first, because the day is chosen in the calendar shown. The
// caller's tamam decides when the day counts as selected.
QCoro::Task<EmesemDurum> EmesemAktarici::gunuSec(EmesemDurum d, QDate tarih, Kosul tamam)
{
    if (!ayinda(d, tarih)) {
        const Eylem git = [this, tarih] { return sayfa_.ayaGit(tarih); };
        const Kosul ayda = [tarih](const EmesemDurum &s) { return ayinda(s, tarih); };
        d = co_await istek(git, ayda, QStringLiteral("takvimde ay değişimi"));
    }
    const Eylem sec = [this, tarih] { return sayfa_.gunSec(tarih); };
    co_return co_await istek(sec, tamam, QStringLiteral("gün seçimi"));
}

// Brings the page to one class and exactly one day, skipping what already holds. The class must be
// settled first, since the day condition includes the class.
QCoro::Task<EmesemDurum> EmesemAktarici::sinifVeGun(EmesemDurum d, EmesemSinifGunu g)
{
    const QString anahtar = emesem::emesemSinifAnahtari(g.sinif);
    const QDate tarih = g.gun();
    // The page is told the class by its position in this snapshot's list; the first matching key
    // wins and -1 means not found.
    int sira = -1;
    for (int i = 0; i < d.siniflar.size() && sira < 0; ++i) {
        if (emesem::emesemSinifAnahtari(d.siniflar[i]) == anahtar)
            sira = i;
    }
    if (sira < 0)
        throw EmesemHatasi(g.sinif + QStringLiteral(" e-MESEM'in sınıf listesinde bulunamadı."));
    const Kosul sinifta = [anahtar](const EmesemDurum &s) { return sinifTamam(s, anahtar); };
    if (!sinifta(d)) {
        gunluk_(g.etiket() + QStringLiteral(": sınıf seçiliyor"));
        const Eylem sec = [this, sira] { return sayfa_.sinifSec(sira); };
        d = co_await istek(sec, sinifta, QStringLiteral("sınıf seçimi"));
    }
    const Kosul gunde = [anahtar, tarih](const EmesemDurum &s) { return gunTamam(s, anahtar, tarih); };
    if (gunde(d))
        co_return d;
    gunluk_(g.etiket() + QStringLiteral(": gün seçiliyor"));
    // Days left from before would stay beside the new one and gunTamam would not hold, so the
    // calendar is emptied first.
    if (!d.takvim.isEmpty()) {
        const Eylem birak = [this] { return sayfa_.gunleriBirak(); };
        const Kosul bos = [](const EmesemDurum &s) { return s.takvim.isEmpty(); };
        d = co_await istek(birak, bos, QStringLiteral("takvim"));
    }
    co_return co_await gunuSec(d, tarih, gunde);
}

// One complete attempt. An EmesemHatasi ends up in hata, while other exceptions pass on to the
// caller.
QCoro::Task<EmesemSonucu> EmesemAktarici::aktarBir(EmesemSinifGunu g)
{
    EmesemSonucu sonuc{g, {}, {}, {}, std::nullopt, {}};
    const QString anahtar = emesem::emesemSinifAnahtari(g.sinif);
    const QDate tarih = g.gun();
    try {
        const EmesemDurum acilan = co_await hazirla(tarih);
        const EmesemDurum s = co_await sinifVeGun(acilan, g);
        const EmesemPlani plan = emesem::emesemPlani(g, s.satirlar);
        // Nothing to write means Save is not pressed. The Save button is tested only after this,
        // so a day whose rows are already filled succeeds even where the button is missing.
        if (plan.yazilacak.isEmpty()) {
            sonuc.zatenYazili = plan.zatenYazili;
            sonuc.notlar = plan.notlar;
            co_return sonuc;
        }
        if (!s.kaydet)
            throw EmesemHatasi(QStringLiteral("e-MESEM'de Kaydet düğmesi görünmüyor (bu güne giriş kapalı olabilir)."));
        if (!s.kaydetEtkin)
            throw EmesemHatasi(
                QStringLiteral("e-MESEM'de Kaydet düğmesi kapalı; e-MESEM ekranını yenileyip yeniden deneyin."));
        gunluk_(g.etiket() + QStringLiteral(": ") + QString::number(plan.yazilacak.size())
                + QStringLiteral(" öğrenci yazılıyor"));
        for (const auto &[no, kod] : plan.yazilacak) {
            const std::optional<QString> neden = co_await sayfa_.degerSec(no, kod);
            if (neden)
                throw EmesemHatasi(no + QStringLiteral(" numaralı öğrencinin değeri seçilemedi (") + *neden
                                   + QStringLiteral(")."));
        }
        // A new snapshot, because the page may have changed while values were being chosen.
        // Without this check, Save could store them under another class or day.
        const EmesemDurum s2 = co_await sayfa_.durum();
        if (!gunTamam(s2, anahtar, tarih))
            throw EmesemHatasi(QStringLiteral("Kaydetmeden önce e-MESEM ekranı değişti; hiçbir şey kaydedilmedi."));
        const QHash<QString, int> secilen = satirDegerleri(s2);
        for (const auto &[no, kod] : plan.yazilacak) {
            // The default -1 stands for a row that is gone, so a vanished row fails just like a
            // wrong value.
            if (secilen.value(no, -1) != kod)
                throw EmesemHatasi(QStringLiteral("Seçilen değerler ekranda görünmüyor; hiçbir şey kaydedilmedi."));
        }
        // Kept to tell an old message from a new one: only an error text that differs after Save
        // is taken as its refusal. The read-back below decides the rest.
        const QString onceHata = s2.hata.trimmed();
        const Eylem bas = [this] { return sayfa_.kaydet(); };
        const Kosul herhangi = [](const EmesemDurum &) { return true; };
        const EmesemDurum s3 = co_await istek(bas, herhangi, QStringLiteral("kaydetme"));
        const QString sonraHata = s3.hata.trimmed();
        if (!sonraHata.isEmpty() && sonraHata != onceHata)
            throw EmesemHatasi(QStringLiteral("e-MESEM kaydetmedi: ") + sonraHata);
        const QString bildirim = s3.ok.trimmed();

        gunluk_(g.etiket() + QStringLiteral(": kayıt geri okunuyor"));
        // Opening the screen anew makes the page show what it stored rather than the values just
        // chosen on it.
        const EmesemDurum yeniden = co_await hazirla(tarih);
        const EmesemDurum s4 = co_await sinifVeGun(yeniden, g);
        const QHash<QString, int> okunan = satirDegerleri(s4);
        for (const auto &[no, kod] : plan.yazilacak) {
            const int gorulen = okunan.value(no, -1);
            if (gorulen != kod) {
                const QString gosterilen = gorulen < 0 ? QStringLiteral("boş") : emesem::emesemDegerAdi(gorulen);
                throw EmesemHatasi(no + QStringLiteral(" numaralı öğrenci kaydedildikten sonra okununca ") + gosterilen
                                   + QStringLiteral(" görünüyor."));
            }
            // Grows row by row as each value is confirmed, and the catch leaves it alone. If the
            // third of five rows differs, the result carries the error and two confirmed numbers.
            sonuc.yazilanlar.append(no);
        }
        sonuc.zatenYazili = plan.zatenYazili;
        sonuc.notlar = plan.notlar;
        sonuc.bildirim = bildirim;
    } catch (const EmesemHatasi &h) {
        sonuc.zatenYazili.clear();
        sonuc.notlar.clear();
        sonuc.bildirim.clear();
        sonuc.hata = h.mesaj();
    }
    co_return sonuc;
}

QCoro::Task<EmesemSonucu> EmesemAktarici::aktar(EmesemSinifGunu g)
{
    EmesemSonucu ilk = co_await aktarBir(g);
    // The text must stay equal to the one durumuBekle throws; otherwise a stop by the user would
    // be followed by a second attempt.
    if (!ilk.hata || *ilk.hata == QLatin1String("Durduruldu."))
        co_return ilk;
    gunluk_(g.sinif + QStringLiteral(": e-MESEM yavaş ya da takıldı, yeniden deneniyor"));
    // Plans afresh from the page, so rows the first attempt managed to save can come back as
    // already written.
    EmesemSonucu ikinci = co_await aktarBir(g);

    // The first attempt names page rows ("7"), the second the program's
    // numbers ("007"): they meet under the number key.
    QSet<QString> yazilmis;
    for (const QString &no : ilk.yazilanlar)
        yazilmis.insert(emesem::numaraAnahtari(no));
    EmesemSonucu sonuc{g, ilk.yazilanlar + ikinci.yazilanlar, {}, ikinci.notlar, ikinci.hata,
                       ikinci.bildirim.isEmpty() ? ilk.bildirim : ikinci.bildirim};
    // Keeps a student from being counted twice. If the first attempt confirmed "7" and the second
    // finds "007" and "012" already written, only "012" is listed as such.
    for (const QString &no : ikinci.zatenYazili) {
        if (!yazilmis.contains(emesem::numaraAnahtari(no)))
            sonuc.zatenYazili.append(no);
    }
    co_return sonuc;
}
