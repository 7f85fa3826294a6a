/*
 * Runs the student operations as coroutines that ask in a dialog, send the write and tell the user
 * how it went. Deleting, emptying a list and promoting classes go through a ButunKayit: it gets a
 * read, a question that answers with a Cakisma, and a write, and the value the question gives back
 * decides whether the write goes out. Undoing a promotion skips that path and posts right after
 * one plain question. No state is shared between runs: what a flow must remember from one question
 * to the next lives in its own frame or in a shared pointer its question captures. Each wait can
 * outlast the calling widget, so the flows hold it in a QPointer and test it before showing
 * anything on it.
 */
#include "ekranlar/ogrenciler/ogrenci_akislari.h"

#include "bilesenler/cipler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/secim_penceresi.h"
#include "cekirdek/ogrenciler/ogrenci_listesi.h"
#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/oturum.h"
#include "raporlar/pdf_raporlari.h"
#include "theme/app_theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ogrenciler_ekrani {

namespace {

// The id is escaped, but `son` is appended as it stands, so it must bring its own leading slash,
// as "/kayitlar" does. ogrenciSilAkisi calls this inside a try, so an exception raised while the
// path is built ends as a message there.
QString birimYolu(const QString &id, const QString &son = {})
{
    return QStringLiteral("/v1/yonetim/ogrenciler/") + api::yolParcasi(id) + son;
}

// A red box above a dialog asked anew: what changed since the user saw it.
void degisimKutusu(PencereIskeleti &p, const QString &degisim)
{
    // An empty text adds no box, which lets a first question and a repeated one share the same
    // dialog code.
    if (degisim.isEmpty())
        return;
    auto *kutu = new BilgiKutusu(degisim, QColor::fromRgba(AppTheme::kirmizi), Ikon::hata, p.ic());
    kutu->setObjectName(QStringLiteral("degisim"));
    p.govde->addWidget(kutu);
}

} // namespace

// The student, the records and the change note are taken by value because the coroutine is
// suspended while the dialog is open, and references to a caller's temporaries could dangle by
// then. Any result other than Accepted, such as Vazgeç, counts as a no.
QCoro::Task<bool> silmeOnayi(QWidget *baglam, Ogrenci ogrenci, QStringList kayitlar, QString degisim)
{
    PencereIskeleti p(baglam, QStringLiteral("silme_onayi"), QStringLiteral("Öğrenciyi kalıcı olarak sil"));
    degisimKutusu(p, degisim);
    p.yazi(ogrenci_islemleri::silmeMetni(ogrenci), QStringLiteral("metin"));
    p.yazi(ogrenci_islemleri::birlikteSilinecekMetni(kayitlar), QStringLiteral("kayitlar"));
    p.yazi(QStringLiteral("Bu işlem geri alınamaz. Öğrenci yalnızca bir listeden çıkacaksa silmek yerine düzenleyin."),
           {}, 400, true);
    p.yazi(ogrenci_islemleri::numaraIstemi(ogrenci));
    auto *alan = new QLineEdit(p.pencere);
    alan->setObjectName(QStringLiteral("numara"));
    p.govde->addWidget(alan);
    p.dugme(QStringLiteral("vazgec"), QStringLiteral("Vazgeç"), QDialog::Rejected);
    QPushButton *sil = p.dugme(QStringLiteral("sil"), QStringLiteral("Kalıcı olarak sil"), QDialog::Accepted, true);
    // The field starts empty and textChanged reports changes alone, so the button has to be
    // disabled by hand here. From then on every edit checks the whole text again, and a number
    // that was right and is then altered disables the button once more.
    sil->setEnabled(false);
    QObject::connect(alan, &QLineEdit::textChanged, sil,
                     [sil, ogrenci](const QString &m) { sil->setEnabled(ogrenci_islemleri::numaraOnaylar(m, ogrenci)); });
    alan->setFocus();
    co_return co_await ortak::pencereSonucu(p.pencere) == QDialog::Accepted;
}

// Builds the paths, then hands ButunKayit a combined read, the question and the delete. True tells
// the caller to reload its list, so it covers a student found to be gone already as well as one
// deleted here; giving up and other errors yield false.
QCoro::Task<bool> ogrenciSilAkisi(QWidget *baglam, Oturum &oturum, Ogrenci ogrenci)
{
    QPointer<QWidget> yer = baglam;
    QString sayiYolu;
    QString yol;
    try {
        sayiYolu = birimYolu(ogrenci.id, QStringLiteral("/kayitlar"));
        yol = birimYolu(ogrenci.id);
    } catch (const std::exception &h) {
        if (yer)
            ortak::bildir(yer, api::hataMetni(h), true);
        co_return ogrenci_islemleri::kayitYok(h);
    }
    const QString id = ogrenci.id;
    // The records' counts and the student under the id, as the dialog
    // shows them.
    const auto ogrencisi = [](const Json &okunan) {
        // The read below leaves "ogrenci" null when the id is not on the list, and that null
        // becomes nullopt here. The question relies on this to tell a missing student from a
        // changed one.
        const Json o = okunan.value("ogrenci", Json());
        return o.is_object() ? std::optional(Ogrenci::json(o)) : std::nullopt;
    };
    const auto ozu = [ogrencisi](const Json &okunan) {
        return ogrenci_islemleri::silmeOzu(ogrencisi(okunan),
                                           ogrenci_islemleri::birlikteSilinecekler(okunan.value("kayitlar", Json())));
    };
    ButunKayit kayit(ogrenci.tamAd(), sayiYolu, ozu);
    // Two requests make up one reading: the record counts of the student, then the full list,
    // searched for the id. When nothing matches, `bulunan` stays null and the reading still
    // succeeds, so a vanished student reaches the question instead of ending as an error.
    kayit.okumaAyarla([sayiYolu, id](ApiIstemcisi &api) -> QCoro::Task<Json> {
        Json sayilar = co_await api.get(sayiYolu);
        const Json liste = co_await api.get(QStringLiteral("/v1/ogrenciler?liste=tumu"));
        Json bulunan;
        for (const Json &o : liste.value("ogrenciler", Json::array())) {
            if (o.is_object() && json_okuma::metinHali(o.value("id", Json())) == id)
                bulunan = o;
        }
        co_return Json{{"ogrenci", bulunan}, {"kayitlar", std::move(sayilar)}};
    });
    // Nothing is confirmed yet; what the list showed of the student is what
    // the first dialog says changed.
    kayit.ozuYuklendi(Json());
    // Holds the summary the user saw last, starting with the list's student and no record counts.
    // It sits behind a shared pointer because the question may run more than once and its lambda
    // cannot alter its own captures: the first run compares with the list, a second one with what
    // the first dialog showed.
    auto gorulen = std::make_shared<Json>(ogrenci_islemleri::silmeOzu(ogrenci, std::nullopt));
    const ButunKayit::Soru sor = [yer, ogrenci, gorulen, ogrencisi, ozu](const Json &taze) -> QCoro::Task<Cakisma> {
        if (!yer)
            co_return Cakisma::vazgec;
        const std::optional<Ogrenci> simdiki = ogrencisi(taze);
        // With no student left there is nothing to confirm, so no dialog opens. The user is told
        // at once, and the reload answer leads to the true result further down.
        if (!simdiki) {
            ortak::bildir(yer, ogrenci.tamAd() + QStringLiteral(" başka bir yerden silinmiş; liste yenilendi."), true);
            co_return Cakisma::yenidenYukle;
        }
        const Json simdi = ozu(taze);
        const QString degisim = ogrenci_islemleri::silmeDegisimNotu(*gorulen, simdi);
        *gorulen = simdi;
        // The dialog gets the student just read, not the one the caller passed, so the number to
        // be typed is the one the service holds now.
        const bool evet = co_await silmeOnayi(yer, *simdiki,
                                              ogrenci_islemleri::birlikteSilinecekler(taze.value("kayitlar", Json())),
                                              degisim);
        co_return evet ? Cakisma::ustuneYaz : Cakisma::vazgec;
    };
    const ButunKayit::Yazma silme = [yol](ApiIstemcisi &api) { return api.delete_(yol); };
    ButunKayit::Sonuc sonuc;
    try {
        sonuc = co_await kayit.yaz(oturum, QPointer<QObject>(yer.data()), sor, silme);
    } catch (const std::exception &h) {
        if (yer)
            ortak::bildir(yer, api::hataMetni(h), true);
        co_return ogrenci_islemleri::kayitYok(h);
    }
    // The question has already told the user that the student is gone, so no second message
    // follows; the caller still has to reload, hence true.
    if (sonuc.tur == ButunKayit::Sonuc::yenidenYuklendi)
        co_return true;
    if (sonuc.tur != ButunKayit::Sonuc::yazildi)
        co_return false;
    // A closed widget drops just the message. The delete has gone through, so the result stays
    // true.
    if (yer)
        ortak::bildir(yer, ogrenci.tamAd() + QStringLiteral(" silindi."));
    co_return true;
}

// Nothing is caught here: an exception from the read or the write passes to the caller, while none
// in the result means the write did not go out. `yaziliyor` is called without a check, so it must
// hold a callable.
QCoro::Task<std::optional<Json>> listeBosaltAkisi(QWidget *baglam, Oturum &oturum, QString liste, QString baslik,
                                                  std::function<QString(qsizetype sayi)> metin,
                                                  std::function<void()> yaziliyor)
{
    QPointer<QWidget> yer = baglam;
    // The students the question counted, by id.
    const ButunKayit::Ozu ozu = [](const Json &okunan) {
        QStringList idler;
        for (const Ogrenci &o : ogrenci_listesi::oku(okunan))
            idler << o.id;
        // Sorting makes the summary depend on who is on the list and not on the order of the
        // answer: "b", "a" and "a", "b" both give ["a","b"] and do not count as a change.
        idler.sort();
        Json l = Json::array();
        for (const QString &id : std::as_const(idler))
            l.push_back(id.toStdString());
        return l;
    };
    ButunKayit kayit(baslik, QStringLiteral("/v1/ogrenciler?liste=") + api::kodla(liste), ozu);
    // The summary is an array even for an empty list, so this null start cannot equal a real one
    // and counts as nothing confirmed yet.
    kayit.ozuYuklendi(Json());
    // Empty until the first question has been put, which is why that one carries no change note.
    // If 30 students were asked about and one was added since, the next question says 31. One
    // added and one removed leaves the number at 30, yet the ids differ.
    auto sorulan = std::make_shared<std::optional<Json>>();
    const ButunKayit::Soru sor = [yer, baslik, metin, sorulan, ozu](const Json &okunan) -> QCoro::Task<Cakisma> {
        if (!yer)
            co_return Cakisma::vazgec;
        const Json simdi = ozu(okunan);
        const QString degisim = *sorulan ? QStringLiteral("Siz bakarken başka bir yerden değişti: listede artık ")
                + QString::number(simdi.size()) + QStringLiteral(" öğrenci var.")
                                         : QString();
        *sorulan = simdi;
        const bool evet = co_await ortak::sor(yer, baslik, metin(qsizetype(simdi.size())), QStringLiteral("Vazgeç"),
                                              QStringLiteral("Boşalt"), std::nullopt, QColor::fromRgba(AppTheme::kirmizi),
                                              degisim);
        co_return evet ? Cakisma::ustuneYaz : Cakisma::vazgec;
    };
    const Json govde{{"liste", liste.toStdString()}};
    const ButunKayit::Yazma yazma = [govde, yaziliyor](ApiIstemcisi &api) {
        // Runs as the request is being started, after the question was answered with yes, so a
        // caller does not show a write under way for a question that was declined.
        yaziliyor();
        return api.post(QStringLiteral("/v1/yonetim/ogrenciler/liste-bosalt"), govde);
    };
    const ButunKayit::Sonuc s = co_await kayit.yaz(oturum, QPointer<QObject>(yer.data()), sor, yazma);
    if (s.tur != ButunKayit::Sonuc::yazildi)
        co_return std::nullopt;
    co_return s.json;
}

QCoro::Task<std::optional<QString>> mezunPenceresi(QWidget *baglam, Ogrenci ogrenci)
{
    PencereIskeleti p(baglam, QStringLiteral("mezun_penceresi"), ogrenci.tamAd());
    p.yazi(ogrenci_islemleri::mezunMetni(ogrenci), QStringLiteral("metin"));
    // QDialog uses 0 for Rejected and 1 for Accepted, so the two actions take codes from 2 up. Any
    // other result, Kapat included, ends as none.
    constexpr int sil = 2;
    constexpr int geri = 3;
    p.dugme(QStringLiteral("sil"), QStringLiteral("Sil"), sil, true);
    p.dugme(QStringLiteral("kapat"), QStringLiteral("Kapat"), QDialog::Rejected);
    p.dugme(QStringLiteral("geri_al"), QStringLiteral("Mezuniyeti geri al"), geri);
    const int sonuc = co_await ortak::pencereSonucu(p.pencere);
    if (sonuc == sil)
        co_return QStringLiteral("sil");
    if (sonuc == geri)
        co_return QStringLiteral("geri");
    co_return std::nullopt;
}

QCoro::Task<bool> atlatmaOnayi(QWidget *baglam, ogrenci_islemleri::SinifAtlatmaOnizlemesi onizleme,
                               QString birimEtiketi, QString degisim)
{
    PencereIskeleti p(baglam, QStringLiteral("atlatma_onayi"), QStringLiteral("Sınıf atlat (yeni öğretim yılı)"), true);
    degisimKutusu(p, degisim);
    p.govde->addWidget(new SoftChip(birimEtiketi, QColor::fromRgba(AppTheme::vurgu), std::nullopt, 12, p.ic()), 0,
                       Qt::AlignLeft);
    p.yazi(onizleme.ozet(), QStringLiteral("ozet"), 700);
    for (const QString &s : onizleme.gecisSatirlari())
        p.yazi(s);
    if (!onizleme.mezunlar.isEmpty()) {
        for (const QString &s : onizleme.mezunSatirlari())
            p.yazi(s, {}, 600);
        p.yazi(QStringLiteral("Mezunlar bütün listelerden çıkar, silinmez; Öğrenciler > Mezunlar bölümünde sınıfı ve "
                              "mezuniyet tarihiyle durur. Sınıfta kalan öğrencinin mezuniyetini oradan geri "
                              "alabilirsiniz."),
               {}, 400, true);
    }
    if (const QString d = onizleme.degismeyenMetni(); !d.isEmpty()) {
        auto *kutu = new BilgiKutusu(d, QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi, p.ic());
        kutu->setObjectName(QStringLiteral("degismeyen"));
        p.govde->addWidget(kutu);
    }
    p.yazi(QStringLiteral("Aynı gün içinde \"Bugünkü sınıf atlatmayı geri al\" ile geri alınabilir."), {}, 400, true);
    p.yazi(QStringLiteral("Onaylamak için ATLAT yazın:"), {}, 600);
    auto *alan = new QLineEdit(p.ic());
    alan->setObjectName(QStringLiteral("onay_kelimesi"));
    // Every letter in Turkish capitals as it is typed.
    QObject::connect(alan, &QLineEdit::textEdited, alan, [alan](const QString &metin) {
        // setText does not emit textEdited, so this handler does not call itself, but it does emit
        // textChanged, which keeps the button's check up to date. setText also moves the cursor to
        // the end: with an "l" typed inside "ATAT" to make "ATlAT", the cursor would jump from 3
        // to 5 if it were not put back.
        const QString buyuk = pdf_raporlari::buyuk(metin);
        if (buyuk != metin) {
            const int imlec = alan->cursorPosition();
            alan->setText(buyuk);
            alan->setCursorPosition(imlec);
        }
    });
    p.govde->addWidget(alan);
    p.dugme(QStringLiteral("vazgec"), QStringLiteral("Vazgeç"), QDialog::Rejected);
    QPushButton *atlat = p.dugme(QStringLiteral("atlat"), QStringLiteral("Sınıfları atlat"), QDialog::Accepted, true);
    atlat->setEnabled(false);
    QObject::connect(alan, &QLineEdit::textChanged, atlat,
                     [atlat](const QString &m) { atlat->setEnabled(ogrenci_islemleri::atlatOnaylar(m)); });
    alan->setFocus();
    p.pencere->resize(520, 560);
    co_return co_await ortak::pencereSonucu(p.pencere) == QDialog::Accepted;
}

// Asks for the unit, fetches a preview, has it confirmed with the typed word and then sends the
// promotion. An empty preview, a refusal or an error ends in false before anything is reported as
// done.
QCoro::Task<bool> sinifAtlatAkisi(QWidget *baglam, Oturum &oturum)
{
    QPointer<QWidget> yer = baglam;
    const QStringList birimler = oturum.profil() ? oturum.profil()->okul.birimler : QStringList();
    std::optional<QString> birim;
    if (!birimler.isEmpty()) {
        QStringList secenekler{ogrenci_islemleri::birimEtiketi(QString())};
        secenekler.append(birimler);
        secenekler.append(ogrenci_islemleri::birimEtiketi(std::nullopt));
        const std::optional<int> secim = co_await secim_penceresi::sor(
            baglam, QStringLiteral("Hangi birimin öğrencileri sınıf atlasın?"), secenekler);
        if (!secim || !yer)
            co_return false;
        // Index 0 gives an empty string, 1 to n give the units, and n + 1 leaves `birim` without a
        // value. With two units, 1 and 2 pick birimler[0] and birimler[1], and 3 falls through
        // both branches. A school with no units skips the question and also goes on without a
        // value.
        if (*secim == 0)
            birim = QString();
        else if (*secim <= birimler.size())
            birim = birimler[*secim - 1];
    }
    Json govde = Json::object();
    // An absent unit goes out as JSON null and the first choice as "", so the two stay distinct in
    // the request.
    govde["birim"] = birim ? Json(birim->toStdString()) : Json();
    // The preview changes nothing.
    const ButunKayit::Okuma onizle = [govde](ApiIstemcisi &api) {
        // The mark lives until this lambda returns, so it covers the call that starts the post and
        // not the wait for its answer.
        const ApiIstemcisi::YazmaIsareti isaret(api, YazmaTuru::gorulmeyen);
        return api.post(QStringLiteral("/v1/yonetim/sinif-atlat"), govde);
    };
    // The raw answer is kept beside the parsed preview because it is what the later preview is
    // compared with; the user's first yes holds for exactly this content.
    Json gosterilen;
    ogrenci_islemleri::SinifAtlatmaOnizlemesi onizleme;
    try {
        gosterilen = co_await oturum.istek(onizle);
        onizleme = ogrenci_islemleri::SinifAtlatmaOnizlemesi::json(gosterilen);
    } catch (const std::exception &h) {
        if (yer)
            ortak::bildir(yer, api::hataMetni(h), true);
        co_return false;
    }
    if (!yer)
        co_return false;
    if (onizleme.bos()) {
        ortak::bildir(yer, QStringLiteral("Sınıf atlatılacak öğrenci yok."), true);
        co_return false;
    }
    const QString birimEtiketi = ogrenci_islemleri::birimEtiketi(birim);
    const bool onay = co_await atlatmaOnayi(yer, onizleme, birimEtiketi);
    if (!onay || !yer)
        co_return false;
    // The promotion acts on the classes as the preview showed them: the
    // preview is made once more right before it, and when it changed (a
    // student added or moved since) the question comes again from it.
    ButunKayit kayit(QStringLiteral("Sınıf atlatma"), QStringLiteral("/v1/yonetim/sinif-atlat"));
    kayit.okumaAyarla(onizle);
    kayit.yuklendi(gosterilen);
    const ButunKayit::Soru sor = [yer, birimEtiketi](const Json &taze) -> QCoro::Task<Cakisma> {
        if (!yer)
            co_return Cakisma::vazgec;
        const ogrenci_islemleri::SinifAtlatmaOnizlemesi yeni = ogrenci_islemleri::SinifAtlatmaOnizlemesi::json(taze);
        // The fresh preview can come back empty, for instance when the classes were promoted
        // elsewhere meanwhile. There is nothing left to confirm then, so the flow gives up without
        // a dialog.
        if (yeni.bos()) {
            ortak::bildir(yer, QStringLiteral("Sınıf atlatılacak öğrenci yok."), true);
            co_return Cakisma::vazgec;
        }
        const bool evet = co_await atlatmaOnayi(
            yer, yeni, birimEtiketi,
            QStringLiteral("Siz bakarken başka bir yerden değişti: sınıf atlatılacak öğrenciler değişti."));
        co_return evet ? Cakisma::ustuneYaz : Cakisma::vazgec;
    };
    // The preview and the promotion post to the same address, and the "onay" field is the sole
    // difference between their bodies. It is added to a copy, so `govde` and the preview built
    // from it stay without it.
    Json onayli = govde;
    onayli["onay"] = "ATLAT";
    const ButunKayit::Yazma yazma = [onayli](ApiIstemcisi &api) {
        return api.post(QStringLiteral("/v1/yonetim/sinif-atlat"), onayli);
    };
    Json cevap;
    try {
        const ButunKayit::Sonuc s = co_await kayit.yaz(oturum, QPointer<QObject>(yer.data()), sor, yazma);
        if (s.tur != ButunKayit::Sonuc::yazildi)
            co_return false;
        cevap = s.json;
    } catch (const std::exception &h) {
        if (yer)
            ortak::bildir(yer, api::hataMetni(h), true);
        co_return false;
    }
    if (yer)
        ortak::bildir(yer, ogrenci_islemleri::atlatmaSonucu(cevap));
    co_return true;
}

// There is no preview and no comparison here: after the yes, the service picks the promotion to
// undo. The answer's count goes into the message, and a missing "geri_alinan" is passed on as
// null.
QCoro::Task<bool> sinifAtlatmayiGeriAlAkisi(QWidget *baglam, Oturum &oturum)
{
    QPointer<QWidget> yer = baglam;
    const bool evet = co_await ortak::sor(baglam, QStringLiteral("Sınıf atlatmayı geri al"),
                                          QStringLiteral("Bugün yapılan son sınıf atlatma geri alınır: öğrenciler eski "
                                                         "sınıflarına, mezun olanlar eski listelerine döner."),
                                          QStringLiteral("Vazgeç"), QStringLiteral("Geri al"));
    if (!evet || !yer)
        co_return false;
    try {
        // Today's last promotion, as the service knows it: nothing the user
        // saw of it.
        auto cagri = [](ApiIstemcisi &api) {
            const ApiIstemcisi::YazmaIsareti isaret(api, YazmaTuru::gorulmeyen);
            return api.post(QStringLiteral("/v1/yonetim/sinif-atlat/geri-al"), Json::object());
        };
        const Json cevap = co_await oturum.istek(cagri);
        if (yer) {
            const auto g = cevap.find("geri_alinan");
            ortak::bildir(yer, ogrenci_islemleri::sayiMetni(g != cevap.end() ? *g : Json())
                                   + QStringLiteral(" öğrenci eski sınıfına döndü."));
        }
        co_return true;
    } catch (const std::exception &h) {
        if (yer)
            ortak::bildir(yer, api::hataMetni(h), true);
        co_return false;
    }
}

// Builds two lists in step, labels for the dialog and keys for the result, so every label added
// needs its key added at the same place.
QCoro::Task<std::optional<QString>> listeSor(QWidget *baglam, QString baslik, QString aciklama, bool tumuDahil)
{
    const auto &profil = OturumKapsami::oku().profil();
    QStringList secenekler;
    QStringList anahtarlar;
    if (tumuDahil) {
        secenekler.append(QStringLiteral("Bütün öğrenciler"));
        anahtarlar.append(QStringLiteral("tumu"));
    }
    for (const Ogrenci::Liste &l : Ogrenci::sunulanListeler(profil ? &profil->okul : nullptr)) {
        secenekler.append(l.etiket + QStringLiteral(" listesi"));
        anahtarlar.append(l.anahtar);
    }
    const std::optional<int> secim = co_await secim_penceresi::sor(baglam, baslik, secenekler, aciklama);
    if (!secim)
        co_return std::nullopt;
    // The chosen index is looked up among the keys: with `tumuDahil`, 0 is "tumu" and 1 the first
    // offered list; without it, 0 is already the first offered list.
    co_return anahtarlar[*secim];
}

} // namespace ogrenciler_ekrani
