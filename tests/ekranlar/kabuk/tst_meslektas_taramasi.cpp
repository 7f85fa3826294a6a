#include "bilesenler/bolum_yigini.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"
#include "yardimci_tarama.h"

#include <QTest>

#include <memory>
#include <optional>

// The colleague sweep: every screen that writes a whole record asks before
// it writes over a colleague's saved change. The fake service says which of
// its write routes (PUT, PATCH) write a whole record and how a colleague
// changes that record; the sweep fails on a route that says neither. It
// walks every section and tab of the shell and, from each, presses what a
// hand can press (also in the windows and on the pages that opens, filling
// windows in, and pressing what an edit made pressable), to find every
// control that sends such a write. Then, for each, on a fresh shell: the
// way to it again, the colleague's change on the service, the press; the
// question must come, and after "Vazgeç" and, again, after "Yeniden yükle"
// the colleague's change must stand and nothing must be written. It prints
// the writes it covered, and fails naming each whole-record route it never
// reached and each write that did not ask.
class TstMeslektasTaramasi : public QObject
{
    Q_OBJECT

    using Json = tarama::Json;
    using Adim = tarama::Adim;
    using Yazma = tarama::Yazma;
    using Tarayici = tarama::Tarayici;

    std::unique_ptr<Tarayici> t_;

    // One write checked: the way to it on a fresh shell, the colleague's
    // change, the press; the question answered "Vazgeç", then the press
    // again and the question answered "Yeniden yükle". After each the
    // colleague's change must stand and nothing must be written, except
    // that a screen which showed the service's copy when it asked may
    // write it on the second press. A record
    // that carries its version may be refused by the service instead of
    // asked about. Gives what went wrong; `durum` says how it went.
    QStringList dene(const Yazma &y, QString &durum)
    {
        durum = QStringLiteral("soruyor");
        const SahteSunucu::YazmaUcu uc = t_->ucu(y.rota).value_or(SahteSunucu::YazmaUcu{});
        SahteSunucu &sunucu = t_->ortam().sunucu;
        const SahteSunucu::Istek ornek = SahteSunucu::istegi(y.ornek);
        Json iz;
        qsizetype degisim = -1;
        const Tarayici::Varis v = t_->git(y, [&] {
            t_->gozcu().cakismaCevabi = QStringLiteral("vazgec");
            iz = uc.meslektas.degistir(sunucu, ornek);
            degisim = sunucu.kayitlar().size();
            return true;
        });
        if (!v.sonuc)
            return {QStringLiteral("yazan denetime yeniden ulaşılamadı (%1)").arg(t_->yurutmeHatasi())};
        if (iz.is_null())
            return {QStringLiteral("meslektaşın değişikliği yapılamadı")};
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
            const bool geriCevrildi = uc.meslektas.surumlu && rotada(409, 409);
            if (son.soru == 0 && geriCevrildi)
                durum = QStringLiteral("sürümü eski diye hizmet geri çevirdi");
            // A screen that took the service's copy when it asked shows the
            // colleague's change since: the press again writes over what it
            // shows, the change carried along.
            const bool gosterdi = ikinci && son.soru == 0 && yazildi && uc.meslektas.duruyor(sunucu, ornek, iz);
            if (gosterdi)
                durum = QStringLiteral("soruyor; \"Vazgeç\"te hizmettekini gösterdi, ikinci basış onu da yazdı");
            else if (son.soru == 0 && !geriCevrildi)
                sorun << (yazildi ? QStringLiteral("sormadan yazdı") : QStringLiteral("sormadı"));
            else if (yazildi)
                sorun << QStringLiteral("\"%1\" dendi, yine de yazdı").arg(cevap);
            if (!uc.meslektas.duruyor(sunucu, ornek, iz))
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

    // Every PUT and PATCH route of the fake service says what it writes.
    void yazmaUclariSiniflandi()
    {
        SahteSunucu sunucu;
        QStringList siniflanmayan;
        for (const SahteSunucu::YazmaUcu &u : sunucu.yazmaUclari()) {
            if (u.tur == SahteSunucu::YazmaUcu::siniflanmadi)
                siniflanmayan << u.yontem + QLatin1Char(' ') + u.kalip;
            else if (u.tur == SahteSunucu::YazmaUcu::butun
                     && (u.meslektas.okuma.isEmpty() || !u.meslektas.degistir || !u.meslektas.duruyor))
                siniflanmayan << u.yontem + QLatin1Char(' ') + u.kalip + QStringLiteral(" (meslektaşı eksik)");
        }
        // Beside the route: `butunKayit` with a colleague, or `kayitParcasi`.
        QVERIFY2(siniflanmayan.isEmpty(),
                 qPrintable(QStringLiteral("bütün kayıt mı, parça mı belli değil: ") + siniflanmayan.join(QStringLiteral(", "))));
    }

    // Walks the shell and finds every control that writes a whole record;
    // fails naming each whole-record route no screen writes.
    void butunKayitYazanlar()
    {
        t_ = std::make_unique<Tarayici>();
        QVERIFY2(t_->gez(), qPrintable(t_->hata()));
        QStringList ulasilmayan;
        for (const SahteSunucu::YazmaUcu &u : t_->ortam().sunucu.yazmaUclari()) {
            const QString rota = u.yontem + QLatin1Char(' ') + u.kalip;
            const bool ulasildi = std::any_of(t_->yazmalar().begin(), t_->yazmalar().end(),
                                              [&](const Yazma &y) { return y.rota == rota; });
            if (u.tur == SahteSunucu::YazmaUcu::butun && !ulasildi)
                ulasilmayan << rota;
        }
        QVERIFY2(ulasilmayan.isEmpty(),
                 qPrintable(QStringLiteral("hiçbir ekrandan yazılmayan bütün kayıtlar: ") + ulasilmayan.join(QStringLiteral(", "))));
    }

    // Each write found asks over a colleague's change, and the change stands
    // after "Vazgeç" and after "Yeniden yükle". Prints the writes covered.
    void meslektasinDegisikligiDurur()
    {
        if (!t_ || t_->yazmalar().isEmpty())
            QSKIP("bütün kayıt yazan denetim bulunmadı");
        const QStringList sorunlar = t_->yazmalariDene([this](const Yazma &y, QString &durum) { return dene(y, durum); },
                                                       [this](const Yazma &y) {
            const std::optional<SahteSunucu::YazmaUcu> uc = t_->ucu(y.rota);
            const QString okuma = uc ? uc->meslektas.okuma : QString();
            // The write (and where the record is read back), the screen, the
            // control, and the way to it.
            return QStringLiteral("%1 (%2) | %3 | %4 | %5").arg(y.rota, okuma, y.yer(), y.adimlar.last().ad, y.yol());
        });
        QVERIFY2(sorunlar.isEmpty(), qPrintable(QStringLiteral("%1 sorun").arg(sorunlar.size())));
    }
};

KAVROLA_TEST(TstMeslektasTaramasi)
#include "tst_meslektas_taramasi.moc"
