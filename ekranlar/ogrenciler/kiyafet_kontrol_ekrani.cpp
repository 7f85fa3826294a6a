#include "ekranlar/ogrenciler/kiyafet_kontrol_ekrani.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ogrenciler/ogrenci_listesi.h"
#include "cekirdek/ortak/oturum.h"
#include "theme/app_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

std::chrono::milliseconds KiyafetKontrolEkrani::yenilemeAraligi = 30s;
std::chrono::milliseconds KiyafetKontrolEkrani::geriAlmaSuresi = 3s;

namespace {

constexpr int azamiNot = 500;
using tema_renk::kirmizi;
using tema_renk::yesil;

// The three loads of a full load, sent together.
struct TamYukleme
{
    Json ogrenciler;
    Json kriterler;
    std::optional<Json> bugun;
};

QString ihlalYolu(const QString &id)
{
    return QStringLiteral("/v1/kiyafet/ihlaller/") + api::yolParcasi(id);
}

} // namespace

// --- KiyafetKontrolEkrani

KiyafetKontrolEkrani::KiyafetKontrolEkrani(QWidget *ebeveyn)
    : OgrenciBulucuEkrani(true, ebeveyn)
    , kayitlar_(this, {[this](const Ogrenci &o) { sec(o); }, [this](const kiyafet::Ihlal &i) { duzelt(i); },
                       [this](const kiyafet::Ihlal &i) { sil(i); }, [this] { kontroluTamamla(); }})
{
    setObjectName(QStringLiteral("kiyafet_kontrol_ekrani"));
    auto *kok = new QWidget;
    auto *d = new QVBoxLayout(kok);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    auto *ust = new QWidget(kok);
    auto *ud = new QHBoxLayout(ust);
    ud->setContentsMargins(24, 16, 20, 10);
    baslik_ = new UstBaslik(QString(), QStringLiteral("Kıyafet Kontrol"), ust);
    ud->addWidget(baslik_, 1);
    QPushButton *temizleDugmesi = ortak::ikonDugmesi(Ikon::yenile, QStringLiteral("Formu temizle"), std::nullopt, ust);
    temizleDugmesi->setObjectName(QStringLiteral("formu_temizle"));
    connect(temizleDugmesi, &QPushButton::clicked, this, &KiyafetKontrolEkrani::temizle);
    ud->addWidget(temizleDugmesi);
    d->addWidget(ust);

    auto *govdeKutusu = new QWidget(kok);
    govde_ = new QStackedLayout(govdeKutusu);
    yukleniyorSayfasi_ = new OrtadaYukleniyor(QStringLiteral("Öğrenciler yükleniyor…"), govdeKutusu);
    govde_->addWidget(yukleniyorSayfasi_);
    hataSayfasi_ = new QWidget(govdeKutusu);
    auto *hd = new QVBoxLayout(hataSayfasi_);
    hd->setContentsMargins(24, 24, 24, 24);
    hataKutusu_ = new BilgiKutusu(QString(), kirmizi, Ikon::hata, hataSayfasi_);
    hd->addWidget(hataKutusu_);
    QPushButton *tekrar = ortak::dugme(QStringLiteral("Tekrar dene"), DugmeRolu::cerceveli, Ikon::yenile,
                                       std::nullopt, hataSayfasi_);
    tekrar->setObjectName(QStringLiteral("tekrar"));
    connect(tekrar, &QPushButton::clicked, this, [this] { yukle(); });
    hd->addWidget(tekrar, 0, Qt::AlignLeft);
    hd->addStretch();
    govde_->addWidget(hataSayfasi_);

    kaydirma_ = new QScrollArea(govdeKutusu);
    kaydirma_->setFrameShape(QFrame::NoFrame);
    kaydirma_->setWidgetResizable(true);
    auto *tasiyici = new QWidget;
    auto *td = new QHBoxLayout(tasiyici);
    td->setContentsMargins(20, 6, 20, 28);
    sayfa_ = new QWidget(tasiyici);
    sayfa_->setMaximumWidth(800);
    td->addStretch();
    td->addWidget(sayfa_, 100);
    td->addStretch();
    kaydirma_->setWidget(tasiyici);
    govde_->addWidget(kaydirma_);
    d->addWidget(govdeKutusu, 1);

    auto *sd = new QVBoxLayout(sayfa_);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(14);
    Kart *arama = aramaKartiKur(sayfa_);
    QLineEdit *numara = numaraAlani();
    // Its clear button starts over: the whole form, not only the number.
    temizlemeDugmesi(numara, Ikon::kapat, [this] { temizle(); })->setObjectName(QStringLiteral("numarayi_temizle"));
    connect(numara, &QLineEdit::returnPressed, this, [this] { numaraAra(numaraAlani()->text()); });
    adAlani()->setClearButtonEnabled(true);
    aramaBolgesi_ = new QWidget(arama);
    new QVBoxLayout(aramaBolgesi_);
    aramaBolgesi_->layout()->setContentsMargins(0, 0, 0, 0);
    arama->duzen()->addWidget(aramaBolgesi_);
    panelBolgesi_ = new QWidget(arama);
    new QVBoxLayout(panelBolgesi_);
    panelBolgesi_->layout()->setContentsMargins(0, 0, 0, 0);
    arama->duzen()->addWidget(panelBolgesi_);
    sd->addWidget(arama);
    altBolge_ = new QWidget(sayfa_);
    new QVBoxLayout(altBolge_);
    altBolge_->layout()->setContentsMargins(0, 0, 0, 0);
    altBolge_->layout()->setSpacing(14);
    sd->addWidget(altBolge_);
    notKarti_ = new Kart(sayfa_, 20, 18);
    notKarti_->duzen()->addWidget(new SectionLabel(QStringLiteral("Not (isteğe bağlı)"), Ikon::degistir, nullptr, notKarti_));
    not_ = new QPlainTextEdit(notKarti_);
    not_->setObjectName(QStringLiteral("not"));
    not_->setFixedHeight(64);
    connect(not_, &QPlainTextEdit::textChanged, this, [this] {
        if (not_->toPlainText().size() > azamiNot) {
            QString kisa = not_->toPlainText().left(azamiNot);
            not_->setPlainText(kisa);
            QTextCursor imlec = not_->textCursor();
            imlec.movePosition(QTextCursor::End);
            not_->setTextCursor(imlec);
        }
    });
    notKarti_->duzen()->addWidget(not_);
    notKarti_->duzen()->addWidget(ortak::etiket(QStringLiteral("Notu yazıp yukarıdaki İHLALİ KAYDET düğmesine basın."),
                                                AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, notKarti_));
    sd->addWidget(notKarti_);
    sd->addStretch();

    zamanlayici_ = new QTimer(this);
    zamanlayici_->setInterval(yenilemeAraligi);
    connect(zamanlayici_, &QTimer::timeout, this, [this] { bugunuYenile(true); });
    baslat(QStringLiteral("kiyafet"), kok);
    zamanlayici_->start();
    // The rows, cards and hints take the theme's colours as they are built.
    ortak::temaDegisince(this, [this] { insa(); });
}

KiyafetKontrolEkrani::~KiyafetKontrolEkrani()
{
    // The undo of a new record goes with the screen.
    ortak::bildirimiGizle(this);
}

bool KiyafetKontrolEkrani::tazelenebilir() const
{
    return !secili() && !kaydediliyor_ && !onaylaniyor_;
}

QList<YonlendirmeAdimi> KiyafetKontrolEkrani::yonlendirmeAdimlari() const
{
    return {{&numaraHedefi(), QStringLiteral("Öğrenciyi bulun"),
             QStringLiteral("Numarayı alttaki rakam tuşlarıyla yazın ya da ad / soyadla arayın. Öğrenci seçilince "
                            "ihlalleri işaretleyip kaydedin; kızda ve erkekte yalnız ona uygun kriterler çıkar.")},
            {&kontrolHedefi_, QStringLiteral("Kontrol tamam"),
             QStringLiteral("Kontrolü bitirdiğinizde ihlal yoksa “Kontrol tamam”a basın; size ve yöneticiye hatırlatma "
                            "gitmez.")},
            {&bugunHedefi_, QStringLiteral("Bugün yazılanlar"),
             QStringLiteral("Bugün ihlal girilen öğrenciler. Satıra dokununca öğrenci açılır; yanlış girilen kaydı "
                            "oradan düzeltebilir ya da silebilirsiniz.")}};
}

QCoro::Task<> KiyafetKontrolEkrani::yukle(bool sessiz)
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    if (!sessiz) {
        yukleniyor_ = true;
        hata_.reset();
        insa();
    }
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [sessiz](ApiIstemcisi &api) -> QCoro::Task<TamYukleme> {
            const bool bugunle = !sessiz;
            auto ogrenciler = api.get(QStringLiteral("/v1/ogrenciler?liste=kilik_kiyafet"));
            auto kriterler = api.get(QStringLiteral("/v1/kiyafet/kriterler"));
            std::optional<QCoro::Task<Json>> bugun;
            if (bugunle)
                bugun.emplace(api.get(QStringLiteral("/v1/kiyafet/ihlaller/bugun")));
            TamYukleme y;
            y.ogrenciler = co_await ogrenciler;
            y.kriterler = co_await kriterler;
            if (bugun)
                y.bugun = co_await *bugun;
            co_return y;
        };
        const TamYukleme y = co_await oturum.istek(cagri);
        if (!ben)
            co_return;
        if (sessiz && !ben->tazelenebilir())
            co_return;
        // Everything is read before anything is replaced: an unreadable
        // answer leaves what was shown.
        OgrenciAramasi ogrenciler(ogrenci_listesi::oku(y.ogrenciler));
        kiyafet::Kriterler kriterler = kiyafet::Kriterler::json(y.kriterler);
        std::optional<QList<kiyafet::Ihlal>> bugun;
        if (y.bugun)
            bugun = kiyafet::Ihlal::liste(*y.bugun);
        ben->hata_.reset();
        ben->ogrencileriAl(std::move(ogrenciler));
        ben->kriterler_ = std::move(kriterler);
        if (bugun)
            ben->bugun_ = std::move(*bugun);
        if (sessiz) {
            ben->insa();
            co_await ben->bugunuYenile(true);
        } else {
            ben->kontroluYenile();
        }
    } catch (const std::exception &h) {
        if (ben && !sessiz)
            ben->hata_ = api::hataMetni(h);
    }
    if (ben && !sessiz) {
        ben->yukleniyor_ = false;
        ben->insa();
    }
}

QCoro::Task<> KiyafetKontrolEkrani::bugunuYenile(bool sessiz)
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/kiyafet/ihlaller/bugun")); };
        const Json cevap = co_await oturum.istek(cagri);
        QList<kiyafet::Ihlal> bugun = kiyafet::Ihlal::liste(cevap);
        if (!ben)
            co_return;
        ben->bugun_ = std::move(bugun);
        ben->insa();
        ben->kontroluYenile();
    } catch (const std::exception &h) {
        if (ben && !sessiz)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
}

QCoro::Task<> KiyafetKontrolEkrani::kontroluYenile()
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/kiyafet/kontrol")); };
        const Json cevap = co_await oturum.istek(cagri);
        if (ben) {
            ben->kontrol_ = cevap;
            ben->insa();
        }
    } catch (...) {
    }
}

void KiyafetKontrolEkrani::secimBirakildi()
{
    ++secimNo_;
    gecmis_.clear();
}

QCoro::Task<> KiyafetKontrolEkrani::sec(Ogrenci ogrenci)
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    const int no = ++secimNo_;
    secimiYap(ogrenci);
    gecmis_.clear();
    gecmisYukleniyor_ = true;
    bugunKaydi_.reset();
    isaretli_.clear();
    not_->clear();
    insa();
    QTimer::singleShot(0, this, [this] {
        if (kaydetDugmesi_)
            kaydirma_->ensureWidgetVisible(kaydetDugmesi_, 0, 16);
    });
    try {
        Oturum &oturum = OturumKapsami::oku();
        const QString yol = QStringLiteral("/v1/kiyafet/ogrenciler/") + api::yolParcasi(ogrenci.id)
                            + QStringLiteral("/ihlaller");
        auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
        const Json cevap = co_await oturum.istek(cagri);
        QList<kiyafet::Ihlal> gecmis = kiyafet::Ihlal::liste(cevap);
        if (ben && ben->secimNo_ == no) {
            ben->gecmis_ = std::move(gecmis);
            for (const kiyafet::Ihlal &i : std::as_const(ben->gecmis_)) {
                if (i.duzenlenebilir) {
                    ben->bugunKaydi_ = i;
                    break;
                }
            }
            if (ben->bugunKaydi_ && ben->isaretli_.isEmpty() && ben->notMetni().isEmpty()) {
                ben->isaretli_ = ben->bugunKaydi_->kriterler;
                ben->not_->setPlainText(ben->bugunKaydi_->aciklama);
            }
        }
    } catch (...) {
    }
    if (ben && ben->secimNo_ == no) {
        ben->gecmisYukleniyor_ = false;
        ben->insa();
    }
}

void KiyafetKontrolEkrani::temizle()
{
    ++secimNo_;
    aramayiTemizle();
    gecmis_.clear();
    gecmisYukleniyor_ = false;
    not_->clear();
    isaretli_.clear();
    bugunKaydi_.reset();
    insa();
    numaraAlani()->setFocus();
}

QStringList KiyafetKontrolEkrani::uygunKriterler(const std::optional<QString> &cinsiyet) const
{
    return kriterler_.uygun(cinsiyet);
}

void KiyafetKontrolEkrani::isaretle(const QString &kriter, bool secili)
{
    isaretli_.removeAll(kriter);
    if (secili)
        isaretli_.append(kriter);
    insa();
}

QString KiyafetKontrolEkrani::notMetni() const
{
    return not_->toPlainText().trimmed();
}

QString KiyafetKontrolEkrani::kaydetMetni() const
{
    if (kaydediliyor_)
        return QStringLiteral("KAYDEDİLİYOR...");
    return bugunKaydi_ ? QStringLiteral("BUGÜNKÜ İHLALİ GÜNCELLE") : QStringLiteral("İHLALİ KAYDET");
}

QCoro::Task<> KiyafetKontrolEkrani::kaydet()
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    if (!secili()) {
        ortak::bildir(this, QStringLiteral("Önce bir öğrenci seçin."), true);
        co_return;
    }
    const QString aciklama = notMetni();
    if (isaretli_.isEmpty() && aciklama.isEmpty()) {
        ortak::bildir(this,
                      bugunKaydi_ ? QStringLiteral("En az bir ihlal seçin. Bugünkü kaydı tamamen kaldırmak için geçmiş "
                                                   "listesindeki silme düğmesini kullanın.")
                                  : QStringLiteral("En az bir ihlal seçin veya açıklama yazın."),
                      true);
        co_return;
    }
    if (kaydediliyor_)
        co_return;
    Json kriterler = Json::array();
    for (const QString &k : kiyafet::gonderilecek(kriterler_.aktif, isaretli_))
        kriterler.push_back(k.toStdString());
    const QString ad = secili()->tamAd();
    const std::optional<kiyafet::Ihlal> bugunku = bugunKaydi_;
    kaydediliyor_ = true;
    insa();
    try {
        Oturum &oturum = OturumKapsami::oku();
        if (!bugunku) {
            Json govde = Json::object();
            govde["ogrenci_id"] = secili()->id.toStdString();
            govde["kriterler"] = kriterler;
            govde["aciklama"] = aciklama.toStdString();
            auto cagri = [govde](ApiIstemcisi &api) { return api.post(QStringLiteral("/v1/kiyafet/ihlaller"), govde); };
            const Json cevap = co_await oturum.istek(cagri);
            const auto i = cevap.find("ihlal");
            const kiyafet::Ihlal yeni = kiyafet::Ihlal::json(i != cevap.end() ? *i : Json());
            if (ben) {
                ortak::bildir(ben, ad + QStringLiteral(" için ihlal kaydedildi."), yesil, QStringLiteral("GERİ AL"),
                              [ben, yeni] {
                                  if (ben)
                                      ben->geriAl(yeni);
                              },
                              geriAlmaSuresi);
                ben->kaydediliyor_ = false;
                ben->temizle();
                ben->bugunuYenile();
            }
        } else {
            Json govde = Json::object();
            govde["kriterler"] = kriterler;
            govde["aciklama"] = aciklama.toStdString();
            const QString yol = ihlalYolu(bugunku->id);
            auto cagri = [yol, govde](ApiIstemcisi &api) { return api.patch(yol, govde); };
            co_await oturum.istek(cagri);
            if (ben) {
                ortak::bildir(ben, ad + QStringLiteral(" için bugünkü ihlal güncellendi."));
                ben->kaydediliyor_ = false;
                ben->temizle();
                ben->bugunuYenile();
            }
        }
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    if (ben) {
        ben->kaydediliyor_ = false;
        ben->insa();
    }
}

QCoro::Task<> KiyafetKontrolEkrani::geriAl(kiyafet::Ihlal ihlal)
{
    co_await kaydiSil(ihlal.id, ihlal.ogrenci.tamAd() + QStringLiteral(" için girilen ihlal geri alındı."),
                      QStringLiteral("Geri alınamadı: "));
}

QCoro::Task<> KiyafetKontrolEkrani::kaydiSil(QString id, QString bildirim, QString hataOneki)
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    try {
        Oturum &oturum = OturumKapsami::oku();
        const QString yol = ihlalYolu(id);
        auto cagri = [yol](ApiIstemcisi &api) { return api.delete_(yol); };
        co_await oturum.istek(cagri);
        if (!ben)
            co_return;
        ben->kaydiKaldir(id);
        ortak::bildir(ben, bildirim);
        ben->bugunuYenile();
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, hataOneki + api::hataMetni(h), true);
    }
}

QCoro::Task<> KiyafetKontrolEkrani::kontroluTamamla()
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    if (onaylaniyor_)
        co_return;
    onaylaniyor_ = true;
    insa();
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [](ApiIstemcisi &api) { return api.post(QStringLiteral("/v1/kiyafet/kontrol"), Json::object()); };
        const Json cevap = co_await oturum.istek(cagri);
        if (ben) {
            ben->kontrol_ = cevap;
            ortak::bildir(ben, QStringLiteral("Bugünkü kıyafet kontrolü tamamlandı olarak kaydedildi."));
        }
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    if (ben) {
        ben->onaylaniyor_ = false;
        ben->insa();
    }
}

QCoro::Task<> KiyafetKontrolEkrani::duzelt(kiyafet::Ihlal ihlal)
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    std::optional<QString> cinsiyet = ihlal.ogrenci.cinsiyet;
    if (const std::optional<Ogrenci> o = listedeki(ihlal.ogrenci.id); o && o->cinsiyet)
        cinsiyet = o->cinsiyet;
    QStringList sunulan = uygunKriterler(cinsiyet);
    for (const QString &k : ihlal.kriterler) {
        if (!sunulan.contains(k))
            sunulan.append(k);
    }
    const std::optional<KiyafetKayitlari::Duzeltme> duzeltme = co_await KiyafetKayitlari::duzeltmeSor(window(), ihlal, sunulan);
    if (!duzeltme || !ben)
        co_return;

    Json kriterler = Json::array();
    for (const QString &k : duzeltme->kriterler)
        kriterler.push_back(k.toStdString());
    try {
        Oturum &oturum = OturumKapsami::oku();
        Json govde = Json::object();
        govde["kriterler"] = kriterler;
        govde["aciklama"] = duzeltme->aciklama.toStdString();
        const QString yol = ihlalYolu(ihlal.id);
        auto cagri = [yol, govde](ApiIstemcisi &api) { return api.patch(yol, govde); };
        co_await oturum.istek(cagri);
        if (!ben)
            co_return;
        ortak::bildir(ben, QStringLiteral("İhlal kaydı düzeltildi."));
        ben->bugunuYenile();
        if (ben->secili())
            ben->sec(*ben->secili());
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
}

QCoro::Task<> KiyafetKontrolEkrani::sil(kiyafet::Ihlal ihlal)
{
    QPointer<KiyafetKontrolEkrani> ben(this);
    const bool evet = co_await ortak::sor(this, QStringLiteral("İhlal kaydını sil"),
                                          ihlal.ogrenci.tamAd() + QStringLiteral(" için bugün ") + ihlal.saat()
                                              + QStringLiteral("'de girilen ihlal kaydı silinecek. Emin misiniz?"),
                                          QStringLiteral("Vazgeç"), QStringLiteral("Evet, sil"), std::nullopt, kirmizi);
    if (!evet || !ben)
        co_return;
    co_await kaydiSil(ihlal.id, QStringLiteral("İhlal kaydı silindi."), QString());
}

void KiyafetKontrolEkrani::kaydiKaldir(const QString &id)
{
    gecmis_.removeIf([&](const kiyafet::Ihlal &i) { return i.id == id; });
    if (bugunKaydi_ && bugunKaydi_->id == id)
        bugunKaydi_.reset();
    insa();
}

std::optional<Ogrenci> KiyafetKontrolEkrani::listedeki(const QString &id) const
{
    for (const Ogrenci &o : ogrenciler()) {
        if (o.id == id)
            return o;
    }
    return std::nullopt;
}

// --- Building

void KiyafetKontrolEkrani::insa()
{
    const auto &profil = OturumKapsami::oku().profil();
    baslik_->setMetinler(profil ? profil->okul.baslikAdi() : QString(), QStringLiteral("Kıyafet Kontrol"));
    yonlendirme()->setHazir(!yukleniyor_ && !hata_);
    if (yukleniyor_) {
        govde_->setCurrentWidget(yukleniyorSayfasi_);
        return;
    }
    if (hata_) {
        hataKutusu_->setMetin(*hata_);
        govde_->setCurrentWidget(hataSayfasi_);
        return;
    }
    govde_->setCurrentWidget(kaydirma_);
    const int kaydirmaDegeri = kaydirma_->verticalScrollBar()->value();
    sayfa_->setUpdatesEnabled(false);
    adAlani()->setVisible(!secili());
    aramaBolgesiniKur();
    paneliKur();
    altBolgeyiKur();
    notKarti_->setVisible(secili().has_value());
    sayfa_->setUpdatesEnabled(true);
    kaydirma_->verticalScrollBar()->setValue(kaydirmaDegeri);
}

QString KiyafetKontrolEkrani::aramaAltMetni() const
{
    if (secili())
        return {};
    if (ogrenciSayisi() == 0)
        return QStringLiteral("Genel öğrenci listesi boş; aranacak öğrenci yok. Yönetici, Yönetim & Ayarlar > Öğrenci & "
                              "Excel bölümünden genel öğrenci listesini (kıyafet kontrol) yüklemeli.");
    const QString numara = numaraAlani()->text();
    if ((numara.trimmed().isEmpty() && adAlani()->text().trimmed().isEmpty()) || !sonuclar().isEmpty())
        return QStringLiteral("İpucu: numarayı yazınca ya da kimlik kartını okutunca öğrenci ve ihlal seçenekleri numara "
                              "kutusunun altında çıkar.");
    return kiyafet::bulunamadiMetni(numara);
}

void KiyafetKontrolEkrani::aramaBolgesiniKur()
{
    ortak::duzeniBosalt(aramaBolgesi_->layout());
    if (secili())
        return;
    auto *d = static_cast<QVBoxLayout *>(aramaBolgesi_->layout());
    if (!sonuclar().isEmpty()) {
        auto *liste = new OgrenciSonuclari(aramaBolgesi_);
        liste->setSonuclar(sonuclar());
        connect(liste, &OgrenciSonuclari::secildi, this, [this](const Ogrenci &o) { sec(o); });
        d->addWidget(liste);
    }
    const QString alt = aramaAltMetni();
    if (ogrenciSayisi() == 0) {
        auto *k = new BilgiKutusu(alt, QColor::fromRgba(AppTheme::vurgu), Ikon::bilgi, aramaBolgesi_);
        k->setObjectName(QStringLiteral("alt_metin"));
        d->addWidget(k);
    } else if (alt.startsWith(QStringLiteral("İpucu"))) {
        QLabel *l = ortak::etiket(alt, AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, aramaBolgesi_);
        l->setObjectName(QStringLiteral("alt_metin"));
        l->setWordWrap(true);
        d->addWidget(l);
    } else {
        auto *k = new BilgiKutusu(alt, QColor::fromRgba(AppTheme::kehribar), Ikon::hata, aramaBolgesi_);
        k->setObjectName(QStringLiteral("alt_metin"));
        d->addWidget(k);
    }
}

QList<KriterCipi *> KiyafetKontrolEkrani::cipler() const
{
    QList<KriterCipi *> sonuc;
    for (KriterCipi *c : panelBolgesi_->findChildren<KriterCipi *>()) {
        if (!c->isHidden())
            sonuc.append(c);
    }
    return sonuc;
}

void KiyafetKontrolEkrani::paneliKur()
{
    ortak::duzeniBosalt(panelBolgesi_->layout());
    kaydetDugmesi_ = nullptr;
    if (!secili())
        return;
    auto *d = static_cast<QVBoxLayout *>(panelBolgesi_->layout());
    const Ogrenci &o = *secili();

    auto *bas = new SeciliOgrenci(o, QColor::fromRgba(AppTheme::vurgu), panelBolgesi_);
    bas->layout()->setContentsMargins(0, 4, 0, 4);
    const QString gecmisMetni = gecmisYukleniyor_ ? QStringLiteral("Geçmiş yükleniyor")
                                : gecmis_.isEmpty() ? QStringLiteral("Temiz")
                                                    : QString::number(gecmis_.size()) + QStringLiteral(" kayıtlı ihlal");
    auto *gecmisCipi = new SoftChip(gecmisMetni, gecmis_.isEmpty() ? yesil : kirmizi,
                                    gecmis_.isEmpty() ? Ikon::onay : Ikon::hata, 11, bas);
    gecmisCipi->setObjectName(QStringLiteral("gecmis_cipi"));
    gecmisCipi->setAccessibleName(gecmisMetni);
    bas->satiraEkle(gecmisCipi);
    d->addWidget(bas);

    QLabel *sayi = isaretli_.isEmpty()
                       ? nullptr
                       : ortak::etiket(QString::number(isaretli_.size()) + QStringLiteral(" seçili"),
                                       AppTheme::yazi(12, 600), kirmizi, panelBolgesi_);
    d->addWidget(new SectionLabel(QStringLiteral("Tespit edilen ihlaller"), Ikon::hata, sayi, panelBolgesi_));
    if (bugunKaydi_) {
        auto *uyari = new BilgiKutusu(QStringLiteral("Bu öğrenciye bugün ihlal girilmiş (") + bugunKaydi_->kaydeden
                                          + QStringLiteral("). İşaretler o kayıttan geldi; değiştirip kaydedince aynı kayıt "
                                                           "güncellenir, yeni kayıt açılmaz."),
                                      QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi, panelBolgesi_);
        uyari->setObjectName(QStringLiteral("bugun_uyarisi"));
        d->addWidget(uyari);
    }
    auto *akis = new QWidget(panelBolgesi_);
    auto *izgara = new QGridLayout(akis);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setSpacing(8);
    const QStringList cipler = kiyafet::cipler(uygunKriterler(o.cinsiyet), isaretli_);
    for (int i = 0; i < cipler.size(); ++i) {
        const QString k = cipler[i];
        QPointer<KiyafetKontrolEkrani> ben(this);
        auto *cip = new KriterCipi(k, isaretli_.contains(k), [ben, k](bool secili) {
            // The chip is rebuilt with the panel: the change lands after the click.
            QTimer::singleShot(0, ben, [ben, k, secili] {
                if (ben)
                    ben->isaretle(k, secili);
            });
        }, akis);
        izgara->addWidget(cip, i / 3, i % 3);
    }
    d->addWidget(akis);

    auto *dugme = new AnaButon(kaydetMetni(), Ikon::onay, panelBolgesi_);
    dugme->setObjectName(QStringLiteral("kaydet"));
    dugme->setFixedHeight(48);
    dugme->setMesgul(kaydediliyor_);
    connect(dugme, &AnaButon::clicked, this, [this] { kaydet(); });
    kaydetDugmesi_ = dugme;
    d->addWidget(dugme);
}

void KiyafetKontrolEkrani::altBolgeyiKur()
{
    ortak::duzeniBosalt(altBolge_->layout());
    QLayout *d = altBolge_->layout();
    if (!secili()) {
        if (kontrol_ && kiyafet::kontrolKartiGorunur(OturumKapsami::oku().profil()))
            d->addWidget(kontrolHedefi_.sar(kayitlar_.kontrolKarti(*kontrol_, onaylaniyor_, altBolge_)));
        d->addWidget(kayitlar_.bugunListesi(bugun_, ogrenciler(), bugunHedefi_, altBolge_));
    } else if (gecmisYukleniyor_ || !gecmis_.isEmpty()) {
        d->addWidget(kayitlar_.gecmisKarti(gecmis_, gecmisYukleniyor_, altBolge_));
    }
}
