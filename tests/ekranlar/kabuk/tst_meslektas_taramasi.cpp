#include "bilesenler/bolum_yigini.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"
#include "yardimci_tarama.h"

#include <QMap>
#include <QTest>

#include <memory>
#include <optional>

// The colleague sweep: no write acts on a record other than the one the user
// saw, and none undoes a colleague's saved change the user did not see. It
// walks every section and tab of the shell and, from each, presses what a
// hand can press (also in the windows and on the pages that opens, filling
// windows in, and pressing what an edit made pressable), and keeps every
// write the client sends there but those the client itself says act on
// nothing the user saw (a sign-in, a new record: `YazmaTuru::gorulmeyen`).
// The fake service gives, for each write route, how a colleague changes the
// record such a write acts on (a save of a whole record; another record
// under a freed id, a record published, moved, marked or added to); a write
// of the client on a route without one fails the sweep. Then, for each
// write, on a fresh shell: the way to it again, the colleague's change on
// the service (while the question stands, for a write confirmed in one),
// the press. A whole record must ask "Kayıt başka bir yerden değişti", and
// after "Vazgeç" and, again, after "Yeniden yükle" the colleague's change
// must stand and nothing must be written; any other write must not take the
// change away unless it asked first, and after "Vazgeç" to what it asked
// the change must stand. It prints every write route with how the client
// sent it and how each write went.
class TstMeslektasTaramasi : public QObject
{
    Q_OBJECT

    using Json = tarama::Json;
    using Adim = tarama::Adim;
    using Yazma = tarama::Yazma;
    using Tarayici = tarama::Tarayici;

    std::unique_ptr<Tarayici> t_;

    // How each write tried went, by route.
    QHash<QString, QStringList> durumlar_;

    // A write of a record that exists: the colleague's change made before
    // the press (or before the confirmation), every question it raised
    // answered "Vazgeç". It may write when it asked first and the change
    // stands; what went wrong, else.
    static QStringList varOlaniDene(const Tarayici::Sonuc &son, bool yazildi, bool duruyor, QString &durum)
    {
        const int soru = son.soru + son.baskaSoru;
        if (duruyor) {
            durum = soru > 0 ? QStringLiteral("soruyor") : yazildi ? QStringLiteral("yazdı, meslektaşın değişikliği duruyor")
                                                                    : QStringLiteral("sormadı, yazmadı");
            return {};
        }
        return {(soru > 0 ? QStringLiteral("\"Vazgeç\" dendi, yine de yazdı") : yazildi ? QStringLiteral("sormadan yazdı")
                                                                               : QStringLiteral("sormadı"))
                + QStringLiteral("; meslektaşın değişikliği gitti")};
    }

    // One write checked: the way to it on a fresh shell, the colleague's
    // change, the press. For a whole record, the question answered
    // "Vazgeç", then the press again and the question answered "Yeniden
    // yükle". After each the colleague's change must stand and nothing must
    // be written, except that a screen which showed the service's copy when
    // it asked may write it on the second press. A record that carries its
    // version may be refused by the service instead of asked about. Gives
    // what went wrong; `durum` says how it went.
    QStringList dene(const Yazma &y, QString &durum)
    {
        const SahteSunucu::YazmaUcu uc = t_->ucu(y.rota).value_or(SahteSunucu::YazmaUcu{});
        if (!uc.meslektas)
            return {QStringLiteral("hizmette bu yazmanın meslektaş değişikliği yok")};
        durum = QStringLiteral("soruyor");
        const SahteSunucu::Meslektas &meslektas = *uc.meslektas;
        SahteSunucu &sunucu = t_->ortam().sunucu;
        SahteSunucu::Istek ornek = SahteSunucu::istegi(y.ornek);
        Json iz;
        qsizetype degisim = -1;
        const Tarayici::Varis v = t_->git(y, [&] {
            t_->gozcu().cakismaCevabi = QStringLiteral("vazgec");
            // A walk read from memory kept the session of the run that made
            // it: the write goes in the session of this shell.
            if (!sunucu.kayitlar().isEmpty())
                ornek.anahtar = sunucu.kayitlar().last().anahtar;
            iz = meslektas.degistir(sunucu, ornek);
            degisim = sunucu.kayitlar().size();
            return true;
        });
        if (!v.sonuc)
            return {QStringLiteral("yazan denetime yeniden ulaşılamadı (%1)").arg(t_->yurutmeHatasi())};
        if (iz.is_null())
            return {QStringLiteral("meslektaşın değişikliği yapılamadı")};
        if (!uc.butun) {
            const QList<SahteSunucu::Kayit> &k = sunucu.kayitlar();
            const bool yazildi = std::any_of(k.begin() + degisim, k.end(), [&](const SahteSunucu::Kayit &x) {
                return x.yontem + QLatin1Char(' ') + x.kalip == y.rota && x.durum >= 200 && x.durum < 300;
            });
            return varOlaniDene(*v.sonuc, yazildi, meslektas.duruyor(sunucu, ornek, iz), durum);
        }
        // Whether it asked (or the service refused an old version), wrote
        // nothing, and left the colleague's change.
        const auto sonuc = [&](const Tarayici::Sonuc &son, qsizetype sonra, const QString &cevap, bool ikinci) {
            const QList<SahteSunucu::Kayit> &k = sunucu.kayitlar();
            const auto rotada = [&](int enAz, int enCok) {
                return std::any_of(k.begin() + sonra, k.end(), [&](const SahteSunucu::Kayit &x) {
                    return x.yontem + QLatin1Char(' ') + x.kalip == y.rota && x.durum >= enAz && x.durum <= enCok;
                });
            };
            const bool yazildi = rotada(200, 299);
            QStringList sorun;
            const bool geriCevrildi = meslektas.surumlu && rotada(409, 409);
            if (son.soru == 0 && geriCevrildi)
                durum = QStringLiteral("sürümü eski diye hizmet geri çevirdi");
            // A screen that took the service's copy when it asked shows the
            // colleague's change since: the press again writes over what it
            // shows, the change carried along.
            const bool gosterdi = ikinci && son.soru == 0 && yazildi && meslektas.duruyor(sunucu, ornek, iz);
            if (gosterdi)
                durum = QStringLiteral("soruyor; \"Vazgeç\"te hizmettekini gösterdi, ikinci basış onu da yazdı");
            else if (son.soru == 0 && !geriCevrildi)
                sorun << (yazildi ? QStringLiteral("sormadan yazdı") : QStringLiteral("sormadı"));
            else if (yazildi)
                sorun << QStringLiteral("\"%1\" dendi, yine de yazdı").arg(cevap);
            if (!meslektas.duruyor(sunucu, ornek, iz))
                sorun << QStringLiteral("meslektaşın değişikliği gitti");
            return sorun;
        };
        QStringList sorun = sonuc(*v.sonuc, degisim, QStringLiteral("Vazgeç"), false);
        if (v.sonuc->soru > 0) {
            // The same press again, on the screen as "Vazgeç" left it (what
            // went on after it, a preview, closed).
            for (int i = 0; i < 3 && t_->yigin() && t_->yigin()->sayfaSayisi() > v.sayfalar; ++i) {
                BolumYigini::sayfaKapat(t_->ustSayfa());
                t_->bekle();
            }
            t_->gozcu().cakismaCevabi = QStringLiteral("yenidenYukle");
            const qsizetype ikinci = sunucu.kayitlar().size();
            const std::optional<Tarayici::Sonuc> t = t_->yurut(v.yol->mid(v.sonBasis));
            if (!t)
                sorun << QStringLiteral("\"Vazgeç\"ten sonra yeniden basılamadı (%1)").arg(t_->yurutmeHatasi());
            else
                sorun << sonuc(*t, ikinci, QStringLiteral("Yeniden yükle"), true);
        }
        return sorun;
    }

private Q_SLOTS:
    void initTestCase()
    {
        tarama::baslangic();
    }

    void cleanupTestCase()
    {
        t_.reset();
        tarama::bitis();
    }

    // Every colleague the fake service gives says how to read the record
    // back, how to change it and how to tell that the change stands.
    void meslektaslarTam()
    {
        SahteSunucu sunucu;
        QStringList eksik;
        for (const SahteSunucu::YazmaUcu &u : sunucu.yazmaUclari()) {
            if (u.meslektas && (u.meslektas->okuma.isEmpty() || !u.meslektas->degistir || !u.meslektas->duruyor))
                eksik << u.yontem + QLatin1Char(' ') + u.kalip;
        }
        QVERIFY2(eksik.isEmpty(), qPrintable(QStringLiteral("meslektaşı eksik: ") + eksik.join(QStringLiteral(", "))));
    }

    // Walks the shell and finds every control that sends a write on a
    // record the user saw; fails naming each such route for which the fake
    // service has no colleague's change.
    void gorulenKaydaYazanlar()
    {
        t_ = std::make_unique<Tarayici>();
        QVERIFY2(t_->gez(), qPrintable(t_->hata()));
        QStringList meslektassiz;
        for (auto it = t_->rotaTurleri().cbegin(); it != t_->rotaTurleri().cend(); ++it) {
            const bool gorulen = std::any_of(it->begin(), it->end(),
                                             [](int t) { return t >= 0 && YazmaTuru(t) != YazmaTuru::gorulmeyen; });
            const std::optional<SahteSunucu::YazmaUcu> uc = t_->ucu(it.key());
            if (gorulen && (!uc || !uc->meslektas))
                meslektassiz << it.key();
        }
        meslektassiz.sort();
        QVERIFY2(meslektassiz.isEmpty(), qPrintable(QStringLiteral("görülen kayda yazan, meslektaşı olmayan rotalar: ")
                                                    + meslektassiz.join(QStringLiteral(", "))));
    }

    // Each write found leaves a colleague's change unless it asked, and the
    // change stands after "Vazgeç" (and, for a whole record, after
    // "Yeniden yükle"). Prints every write route, by method, with how the
    // client sent it and how it went.
    void meslektasinDegisikligiDurur()
    {
        if (!t_ || t_->yazmalar().isEmpty())
            QSKIP("görülen kayda yazan denetim bulunmadı");
        const QStringList sorunlar = t_->yazmalariDene(
            [](const Yazma &y) { return y.tur != YazmaTuru::gorulmeyen; },
            [this](const Yazma &y, QString &durum) {
                QStringList sorun = dene(y, durum);
                durumlar_[y.rota] << (sorun.isEmpty() ? durum : QStringLiteral("SORUN"));
                return sorun;
            },
            [this](const Yazma &y) {
                const std::optional<SahteSunucu::YazmaUcu> uc = t_->ucu(y.rota);
                const QString okuma = uc && uc->meslektas ? uc->meslektas->okuma : QString();
                // The write (and where the record is read back), the screen,
                // the control, and the way to it.
                return QStringLiteral("%1 (%2) | %3 | %4 | %5").arg(y.rota, okuma, y.yer(), y.adimlar.last().ad, y.yol());
            });
        kapsamiYaz();
        QVERIFY2(sorunlar.isEmpty(), qPrintable(QStringLiteral("%1 sorun").arg(sorunlar.size())));
    }

private:
    // Every write route, method by method: whether the walk wrote it and how
    // the client sent it, whether the fake service has a colleague for it,
    // and how each of its writes went.
    void kapsamiYaz() const
    {
        static const char *const turler[] = {"doğrudan", "görülen kayda, denetlendi", "görülen bir kayda değil"};
        QList<SahteSunucu::YazmaUcu> uclar = t_->ortam().sunucu.yazmaUclari();
        std::stable_sort(uclar.begin(), uclar.end(),
                         [](const SahteSunucu::YazmaUcu &a, const SahteSunucu::YazmaUcu &b) { return a.yontem < b.yontem; });
        QMap<QString, std::pair<int, int>> sayilar;
        for (const SahteSunucu::YazmaUcu &u : std::as_const(uclar)) {
            const QString rota = u.yontem + QLatin1Char(' ') + u.kalip;
            const bool ulasildi = t_->yazilanRotalar().contains(rota);
            QStringList nasil;
            for (int t : t_->rotaTurleri().value(rota))
                nasil << (t < 0 ? QStringLiteral("istemcinin değil") : QString::fromUtf8(turler[t]));
            nasil.sort();
            QStringList sonuc = durumlar_.value(rota);
            sonuc.removeDuplicates();
            qInfo("kapsam | %s | %s | %s%s%s", qPrintable(rota), u.meslektas ? "meslektaşlı" : "meslektaşsız",
                  ulasildi ? "ulaşıldı" : "ulaşılmadı",
                  nasil.isEmpty() ? "" : qPrintable(QStringLiteral(" (") + nasil.join(QStringLiteral(", ")) + QLatin1Char(')')),
                  sonuc.isEmpty() ? "" : qPrintable(QStringLiteral(" | ") + sonuc.join(QStringLiteral(", "))));
            auto &[hepsi, ulasilan] = sayilar[u.yontem];
            ++hepsi;
            ulasilan += ulasildi ? 1 : 0;
        }
        for (auto it = sayilar.cbegin(); it != sayilar.cend(); ++it)
            qInfo("kapsam | %s: %d rotanın %d tanesine ulaşıldı", qPrintable(it.key()), it.value().first, it.value().second);
    }
};

KAVROLA_TEST(TstMeslektasTaramasi)
#include "tst_meslektas_taramasi.moc"
