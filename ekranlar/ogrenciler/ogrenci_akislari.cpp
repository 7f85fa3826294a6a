#include "ekranlar/ogrenciler/ogrenci_akislari.h"

#include "bilesenler/cipler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/secim_penceresi.h"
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

QString birimYolu(const QString &id, const QString &son = {})
{
    return QStringLiteral("/v1/yonetim/ogrenciler/") + api::yolParcasi(id) + son;
}

} // namespace

QCoro::Task<bool> silmeOnayi(QWidget *baglam, Ogrenci ogrenci, QStringList kayitlar)
{
    PencereIskeleti p(baglam, QStringLiteral("silme_onayi"), QStringLiteral("Öğrenciyi kalıcı olarak sil"));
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
    sil->setEnabled(false);
    QObject::connect(alan, &QLineEdit::textChanged, sil,
                     [sil, ogrenci](const QString &m) { sil->setEnabled(ogrenci_islemleri::numaraOnaylar(m, ogrenci)); });
    alan->setFocus();
    co_return co_await ortak::pencereSonucu(p.pencere) == QDialog::Accepted;
}

QCoro::Task<bool> ogrenciSilAkisi(QWidget *baglam, Oturum &oturum, Ogrenci ogrenci)
{
    QPointer<QWidget> yer = baglam;
    QStringList kayitlar;
    try {
        const QString yol = birimYolu(ogrenci.id, QStringLiteral("/kayitlar"));
        auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
        kayitlar = ogrenci_islemleri::birlikteSilinecekler(co_await oturum.istek(cagri));
    } catch (const std::exception &h) {
        if (yer)
            ortak::bildir(yer, api::hataMetni(h), true);
        co_return ogrenci_islemleri::kayitYok(h);
    }
    if (!yer)
        co_return false;
    const bool onaylandi = co_await silmeOnayi(yer, ogrenci, kayitlar);
    if (!onaylandi || !yer)
        co_return false;
    try {
        const QString yol = birimYolu(ogrenci.id);
        auto cagri = [yol](ApiIstemcisi &api) { return api.delete_(yol); };
        co_await oturum.istek(cagri);
    } catch (const std::exception &h) {
        if (yer)
            ortak::bildir(yer, api::hataMetni(h), true);
        co_return ogrenci_islemleri::kayitYok(h);
    }
    if (yer)
        ortak::bildir(yer, ogrenci.tamAd() + QStringLiteral(" silindi."));
    co_return true;
}

QCoro::Task<std::optional<QString>> mezunPenceresi(QWidget *baglam, Ogrenci ogrenci)
{
    PencereIskeleti p(baglam, QStringLiteral("mezun_penceresi"), ogrenci.tamAd());
    p.yazi(ogrenci_islemleri::mezunMetni(ogrenci), QStringLiteral("metin"));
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
                               QString birimEtiketi)
{
    PencereIskeleti p(baglam, QStringLiteral("atlatma_onayi"), QStringLiteral("Sınıf atlat (yeni öğretim yılı)"), true);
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
        if (*secim == 0)
            birim = QString();
        else if (*secim <= birimler.size())
            birim = birimler[*secim - 1];
    }
    Json govde = Json::object();
    govde["birim"] = birim ? Json(birim->toStdString()) : Json();
    ogrenci_islemleri::SinifAtlatmaOnizlemesi onizleme;
    try {
        auto cagri = [govde](ApiIstemcisi &api) { return api.post(QStringLiteral("/v1/yonetim/sinif-atlat"), govde); };
        onizleme = ogrenci_islemleri::SinifAtlatmaOnizlemesi::json(co_await oturum.istek(cagri));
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
    const bool onay = co_await atlatmaOnayi(yer, onizleme, ogrenci_islemleri::birimEtiketi(birim));
    if (!onay || !yer)
        co_return false;
    Json cevap;
    try {
        Json onayli = govde;
        onayli["onay"] = "ATLAT";
        auto cagri = [onayli](ApiIstemcisi &api) { return api.post(QStringLiteral("/v1/yonetim/sinif-atlat"), onayli); };
        cevap = co_await oturum.istek(cagri);
    } catch (const std::exception &h) {
        if (yer)
            ortak::bildir(yer, api::hataMetni(h), true);
        co_return false;
    }
    if (yer)
        ortak::bildir(yer, ogrenci_islemleri::atlatmaSonucu(cevap));
    co_return true;
}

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
        auto cagri = [](ApiIstemcisi &api) { return api.post(QStringLiteral("/v1/yonetim/sinif-atlat/geri-al"), Json::object()); };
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
    co_return anahtarlar[*secim];
}

} // namespace ogrenciler_ekrani
