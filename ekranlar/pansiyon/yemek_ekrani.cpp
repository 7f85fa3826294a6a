#include "ekranlar/pansiyon/yemek_ekrani.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ekran_iskeleti.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/yoklama_ikonlari.h"
#include "bilesenler/yoklama_onayi.h"
#include "bilesenler/yoklama_parcalari.h"
#include "cekirdek/ortak/gun_metni.h"
#include "cekirdek/ogrenciler/ogrenci_listesi.h"
#include "cekirdek/ortak/oturum.h"
#include "theme/app_theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

std::chrono::milliseconds YemekEkrani::yenilemeAraligi = 30s;

namespace {

using tema_renk::yesil;
using tema_renk::kirmizi;
using tema_renk::kehribar;

// Both answers of a full load, asked together.
struct TamYukleme
{
    Json ogrenciler;
    Json bugun;
};

// The green "YEDİ" chip at the end of a match of a student who ate today,
// drawn for the painted match list.
QPixmap yediCipi(bool koyu)
{
    const QString metin = QStringLiteral("YEDİ");
    const QSize boyut = SoftChip::boyut(metin, true, 11);
    constexpr qreal oran = 2.0;
    QPixmap resim(boyut * oran);
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    SoftChip::ciz(p, QRectF(QPointF(), QSizeF(boyut)), metin, yesil, koyu, ortak::cizici(Ikon::onay), 11);
    return resim;
}

QPushButton *durumDugmesi(const QString &metin, const QColor &renk, bool dolu, QWidget *ebeveyn)
{
    QPushButton *d = yoklama_parcalari::isaretDugmesi(metin, renk, dolu, ebeveyn);
    d->setMinimumHeight(52);
    d->setFont(AppTheme::yazi(15, 800));
    return d;
}

} // namespace

// --- YemekOzeti

YemekOzeti::YemekOzeti(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("yemek_ozeti"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(18, 16, 18, 16);
    d->setSpacing(10);
    auto *ust = new QHBoxLayout;
    ust->setSpacing(12);
    ust->addWidget(new YoklamaKaresi(YoklamaIkonu::yemek, yesil, 40, this));
    auto *basliklar = new QVBoxLayout;
    basliklar->setSpacing(0);
    basliklar->addWidget(ortak::etiket(QStringLiteral("Öğle Yemeği Yoklaması"), AppTheme::yazi(16, 800),
                                       ortak::TemaRengi::yazi, this));
    tarih_ = ortak::etiket(QString(), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, this);
    basliklar->addWidget(tarih_);
    ust->addLayout(basliklar, 1);
    d->addLayout(ust);
    auto *sayilar = new QHBoxLayout;
    yiyen_ = ortak::etiket(QStringLiteral("0"), AppTheme::yazi(34, 800), ortak::TemaRengi::yazi, this);
    liste_ = ortak::etiket(QStringLiteral(" / 0"), AppTheme::yazi(18, 700), ortak::TemaRengi::ikincilYazi, this);
    sayilar->addWidget(yiyen_, 0, Qt::AlignBottom);
    sayilar->addWidget(liste_, 0, Qt::AlignBottom);
    sayilar->addWidget(ortak::etiket(QStringLiteral("yemek yiyen"), AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, this),
                       0, Qt::AlignBottom);
    sayilar->addStretch();
    auto *bekleyen = new QVBoxLayout;
    bekleyen->setSpacing(0);
    bekleyen_ = ortak::etiket(QStringLiteral("0"), AppTheme::yazi(22, 800), kehribar, this);
    bekleyen_->setAlignment(Qt::AlignRight);
    bekleyen->addWidget(bekleyen_);
    // The number is amber; the word under it is plain secondary text, which
    // stays readable on the light card where amber small text does not.
    QLabel *b = ortak::etiket(QStringLiteral("bekleniyor"), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, this);
    b->setAlignment(Qt::AlignRight);
    bekleyen->addWidget(b);
    sayilar->addLayout(bekleyen);
    d->addLayout(sayilar);
    cizgi_ = new ProgressLine(0, yesil, 8, this);
    d->addWidget(cizgi_);
    yuzde_ = ortak::etiket(QString(), AppTheme::yazi(12, 600), yesil, this);
    d->addWidget(yuzde_);
}

void YemekOzeti::guncelle(int yiyen, int liste, const QString &bugun)
{
    const YemekOzetSayilari s = YemekOzetSayilari::hesapla(yiyen, liste);
    tarih_->setText(gun_metni::uzun(bugun));
    yiyen_->setText(QString::number(s.yiyen));
    liste_->setText(QStringLiteral(" / ") + QString::number(s.liste));
    bekleyen_->setText(QString::number(s.bekleyen));
    cizgi_->setDeger(s.oran);
    yuzde_->setText(QStringLiteral("%") + QString::number(s.yuzde) + QStringLiteral(" tamamlandı"));
}

QString YemekOzeti::tarih() const
{
    return tarih_->text();
}

QString YemekOzeti::sayi() const
{
    return yiyen_->text() + liste_->text();
}

QString YemekOzeti::bekleyen() const
{
    return bekleyen_->text();
}

QString YemekOzeti::yuzde() const
{
    return yuzde_->text();
}

double YemekOzeti::oran() const
{
    return cizgi_->deger();
}

void YemekOzeti::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    AppDecor::card(this, 18).ciz(p, QRectF(rect()));
}

// --- YemekEkrani

YemekEkrani::YemekEkrani(QWidget *ebeveyn)
    : OgrenciBulucuEkrani(false, ebeveyn)
{
    setObjectName(QStringLiteral("yemek_ekrani"));
    iskelet_ = new EkranIskeleti(QStringLiteral("Yemek Takip"), QStringLiteral("Yemek listesi yükleniyor…"), 720,
                                 [this] { yukle(); });
    iskelet_->eylemEkle(QStringLiteral("formu_temizle"), QStringLiteral("Formu temizle"), Ikon::yenile,
                        [this] { temizle(); });
    QWidget *sayfa = iskelet_->sayfa();
    QVBoxLayout *sd = iskelet_->sayfaDuzeni();
    sd->setSpacing(14);
    ozet_ = new YemekOzeti(sayfa);
    sd->addWidget(ozetHedefi_.sar(ozet_));

    Kart *arama = aramaKartiKur(sayfa);
    QLineEdit *numara = numaraAlani();
    numara->setFont(AppTheme::yazi(24, 700, 3));
    numara->addAction(ortak::temaIkonu(Ikon::ara, ortak::TemaRengi::ikincilYazi), QLineEdit::LeadingPosition);
    temizlemeDugmesi(numara, Ikon::kapat, [this] {
        numaraAlani()->clear();
        numaraAra(QString());
    })->setObjectName(QStringLiteral("numarayi_temizle"));
    QLineEdit *ad = adAlani();
    ad->addAction(ortak::temaIkonu(yoklama_ikonlari::cizici(YoklamaIkonu::kisiAra), ortak::TemaRengi::ikincilYazi),
                  QLineEdit::LeadingPosition);
    temizlemeDugmesi(ad, Ikon::kapat, [this] {
        adAlani()->clear();
        adAra(QString());
    });
    // A student who ate today carries the "YEDİ" chip, the others an arrow.
    sonucListesi_ = new OgrenciSonuclari(arama, [this](const Ogrenci &o, int rol) -> QVariant {
        const bool yedi = bugun_.yiyenler.contains(o.id);
        if (rol == Qt::DecorationRole)
            return yedi ? yediCipi(AppColors::dark(this)) : ortak::ikonResmi(Ikon::ileri, 18, QColor::fromRgba(0xFF6B6259));
        if (rol == Qt::ToolTipRole && yedi)
            return QStringLiteral("YEDİ");
        return {};
    });
    connect(sonucListesi_, &OgrenciSonuclari::secildi, this, &YemekEkrani::sec);
    arama->duzen()->addWidget(sonucListesi_);
    aramaUyarisi_ = new BilgiKutusu(QString(), kehribar, Ikon::bilgi, arama);
    aramaUyarisi_->setObjectName(QStringLiteral("arama_uyarisi"));
    arama->duzen()->addWidget(aramaUyarisi_);
    panel_ = new QWidget(arama);
    panelDuzeni_ = new QVBoxLayout(panel_);
    panelDuzeni_->setContentsMargins(0, 0, 0, 0);
    arama->duzen()->addWidget(panel_);
    sd->addWidget(arama);

    yeniSorgu_ = ortak::dugme(QStringLiteral("Yeni öğrenci sorgula"), DugmeRolu::metin, Ikon::yenile, std::nullopt, sayfa);
    yeniSorgu_->setObjectName(QStringLiteral("yeni_sorgu"));
    connect(yeniSorgu_, &QPushButton::clicked, this, &YemekEkrani::temizle);
    sd->addWidget(yeniSorgu_, 0, Qt::AlignLeft);
    auto *ipucu = new QHBoxLayout;
    auto *bilgi = new QLabel(sayfa);
    ortak::ikonVer(bilgi, Ikon::bilgi, 16, ortak::TemaRengi::ikincilYazi);
    ipucu->addWidget(bilgi, 0, Qt::AlignTop);
    QLabel *ipucuMetni = ortak::etiket(QStringLiteral("İşaretledikten sonra sıradaki numarayı yazın; yeni numara eskisinin "
                                                      "yerine geçer. Öğrenci varsayılan olarak \"YEMEDİ\" durumundadır."),
                                       AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, sayfa);
    ipucuMetni->setWordWrap(true);
    ipucu->addWidget(ipucuMetni, 1);
    sd->addLayout(ipucu);
    onay_ = new YoklamaOnayKarti(QStringLiteral("yemek"), QStringLiteral("Yemek yoklaması"), sayfa);
    sd->addWidget(onayHedefi_.sar(onay_));
    sonlar_ = new QWidget(sayfa);
    sonlarDuzeni_ = new QVBoxLayout(sonlar_);
    sonlarDuzeni_->setContentsMargins(0, 0, 0, 0);
    sd->addWidget(sonlar_);
    sd->addStretch();

    zamanlayici_ = new QTimer(this);
    zamanlayici_->setInterval(yenilemeAraligi);
    connect(zamanlayici_, &QTimer::timeout, this, [this] { bugunuYenile(); });
    // Only the immediate refresh signal: the screen's own timer replaces
    // the periodic one, and keeps running while the section is hidden.
    baslat(QStringLiteral("yemek"), iskelet_, false);
    zamanlayici_->start();
}

YemekEkrani::~YemekEkrani() = default;

QList<YonlendirmeAdimi> YemekEkrani::yonlendirmeAdimlari() const
{
    return {{&numaraHedefi(), QStringLiteral("Öğrenciyi bulun"),
             QStringLiteral("Numarayı rakam tuşlarıyla yazın ya da ad / soyadla arayın, sonra “Yedi” işaretleyin. "
                            "İşaretlenmeyen öğrenci yemedi sayılır.")},
            {&ozetHedefi_, QStringLiteral("Bugünkü sayı"),
             QStringLiteral("Listedeki öğrencilerden bugün kaçının yemek yediği burada görünür.")},
            {&onayHedefi_, QStringLiteral("Yoklama tamam"),
             QStringLiteral("Yoklamayı bitirince (hiç öğrenci yemediyse de) “Yoklama tamam”a basın; size ve yöneticiye "
                            "hatırlatma gitmez.")}};
}

QCoro::Task<> YemekEkrani::yukle(bool sessiz)
{
    QPointer<YemekEkrani> ben(this);
    if (sessiz) {
        try {
            auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/ogrenciler?liste=yemekhane")); };
            const Json cevap = co_await OturumKapsami::oku().istek(cagri);
            OgrenciAramasi ogrenciler(ogrenci_listesi::oku(cevap));
            if (!ben)
                co_return;
            ben->hata_.reset();
            ben->ogrencileriAl(std::move(ogrenciler));
            ben->insa();
            co_await ben->bugunuYenile();
        } catch (...) {
        }
        co_return;
    }
    yukleniyor_ = true;
    hata_.reset();
    insa();
    try {
        // Both requests run at once; the load fails when either does.
        auto cagri = [](ApiIstemcisi &api) -> QCoro::Task<TamYukleme> {
            auto ogrenciler = api.get(QStringLiteral("/v1/ogrenciler?liste=yemekhane"));
            auto bugun = api.get(QStringLiteral("/v1/yemek/bugun"));
            std::exception_ptr hata;
            TamYukleme y;
            try {
                y.ogrenciler = co_await ogrenciler;
            } catch (...) {
                hata = std::current_exception();
            }
            try {
                y.bugun = co_await bugun;
            } catch (...) {
                if (!hata)
                    hata = std::current_exception();
            }
            if (hata)
                std::rethrow_exception(hata);
            co_return y;
        };
        const TamYukleme y = co_await OturumKapsami::oku().istek(cagri);
        if (ben) {
            // Both are read before anything is replaced.
            OgrenciAramasi ogrenciler(ogrenci_listesi::oku(y.ogrenciler));
            YemekBugun bugun = YemekBugun::json(y.bugun);
            ben->hata_.reset();
            ben->ogrencileriAl(std::move(ogrenciler));
            ben->bugun_ = std::move(bugun);
        }
    } catch (const std::exception &h) {
        if (ben)
            ben->hata_ = api::hataMetni(h);
    }
    if (ben) {
        ben->yukleniyor_ = false;
        ben->insa();
    }
}

QCoro::Task<> YemekEkrani::bugunuYenile()
{
    if (isaretleniyor_)
        co_return;
    QPointer<YemekEkrani> ben(this);
    const int sayac = isaretSayaci_;
    try {
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/yemek/bugun")); };
        const Json cevap = co_await OturumKapsami::oku().istek(cagri);
        // An answer asked before a mark was saved is older than the screen.
        if (!ben || ben->isaretSayaci_ != sayac || ben->isaretleniyor_)
            co_return;
        ben->bugunuAl(cevap);
    } catch (...) {
    }
}

void YemekEkrani::bugunuAl(const Json &cevap)
{
    bugun_ = YemekBugun::json(cevap);
    insa();
}

void YemekEkrani::sec(const Ogrenci &ogrenci)
{
    secimiYap(ogrenci);
    insa();
    // A match picked with the mouse leaves with its list: the keyboard goes
    // back to the number, where the next number is typed.
    numaraAlani()->setFocus(Qt::OtherFocusReason);
    QPointer<YemekEkrani> ben(this);
    QTimer::singleShot(0, this, [ben] {
        if (ben && ben->dugmeSatiri_)
            ben->iskelet_->kaydirma()->ensureWidgetVisible(ben->dugmeSatiri_, 0, 16);
    });
}

void YemekEkrani::temizle()
{
    aramayiTemizle();
    insa();
    numaraAlani()->setFocus();
}

void YemekEkrani::siradakiIcinSec()
{
    numaraAlani()->setFocus(Qt::OtherFocusReason);
    numaraAlani()->selectAll();
}

QListView *YemekEkrani::sonucListesi() const
{
    return sonucListesi_;
}

QCoro::Task<> YemekEkrani::isaretle(bool yedi)
{
    if (!secili() || isaretleniyor_)
        co_return;
    QPointer<YemekEkrani> ben(this);
    const Ogrenci ogrenci = *secili();
    isaretleniyor_ = true;
    insa();
    // The buttons are disabled while the mark is saved; the keyboard stays
    // with the number, and the next number typed meanwhile replaces it.
    siradakiIcinSec();
    Json govde = Json::object();
    govde["ogrenci_id"] = ogrenci.id.toStdString();
    govde["yedi"] = yedi;
    bool kaydedildi = false;
    std::optional<QString> hata;
    try {
        auto cagri = [govde](ApiIstemcisi &api) { return api.put(QStringLiteral("/v1/yemek/yoklama"), govde); };
        co_await OturumKapsami::oku().istek(cagri);
        kaydedildi = true;
    } catch (const std::exception &h) {
        hata = api::hataMetni(h);
    }
    if (!ben)
        co_return;
    if (kaydedildi) {
        // Changed only now that the server has it.
        ++ben->isaretSayaci_;
        if (yedi)
            ben->bugun_.yiyenler.insert(ogrenci.id);
        else
            ben->bugun_.yiyenler.remove(ogrenci.id);
        ben->onay_->yenile();
        // A number typed while the mark was saved is the next student's and
        // stays as typed.
        if (ben->numaraAlani()->text() == ogrenci.numara)
            ben->siradakiIcinSec();
        QString durum = QStringLiteral("YEMEDİ");
        QColor renk = kirmizi;
        if (yedi) {
            durum = QStringLiteral("YEMEK YEDİ");
            renk = yesil;
        }
        ortak::bildir(ben, ogrenci.tamAd() + QStringLiteral(": ") + durum + QStringLiteral(" olarak işaretlendi."), renk,
                      QString(), {}, 2s);
    } else if (hata) {
        ortak::bildir(ben, QStringLiteral("Kaydedilemedi: ") + *hata, true);
        // The keyboard stays with the number, as after a success.
        ben->numaraAlani()->setFocus(Qt::OtherFocusReason);
    }
    ben->isaretleniyor_ = false;
    ben->insa();
    co_await ben->bugunuYenile();
}

QString YemekEkrani::aramaUyarisi() const
{
    return aramaUyarisi_->isHidden() ? QString() : aramaUyarisi_->metin();
}

QString YemekEkrani::durumCipi() const
{
    return durumCipi_ ? durumCipi_->accessibleName() : QString();
}

QStringList YemekEkrani::sonKaydedilenler() const
{
    QStringList s;
    for (QWidget *w : sonlar_->findChildren<QWidget *>(QStringLiteral("son_satiri")))
        s.append(w->accessibleName());
    return s;
}

// --- Building

void YemekEkrani::insa()
{
    const auto yerlesir = qScopeGuard([this] { sayfayiYerlestir(iskelet_->sayfa()); });
    iskelet_->okuluYaz();
    yonlendirme()->setHazir(!yukleniyor_ && !hata_);
    if (yukleniyor_) {
        iskelet_->yukleniyorGoster();
        return;
    }
    if (hata_) {
        iskelet_->hataGoster(*hata_);
        return;
    }
    iskelet_->sayfaGoster();
    ozet_->guncelle(int(bugun_.yiyenler.size()), bugun_.listeSayisi, bugun_.bugun);
    adAlani()->setVisible(!secili());
    sonucListesi_->setSonuclar(secili() ? QList<Ogrenci>() : sonuclar());
    sonucListesi_->setVisible(!secili() && !sonuclar().isEmpty());
    QString uyari;
    if (!secili()) {
        const QString numara = numaraAlani()->text().trimmed();
        if (ogrenciSayisi() == 0)
            uyari = QStringLiteral("Yemekhane listesi boş; aranacak öğrenci yok. Yönetici, Yönetim & Ayarlar > Öğrenci & "
                                   "Excel bölümünden yemekhane listesini yüklemeli.");
        else if (sonuclar().isEmpty() && !numara.isEmpty())
            uyari = QStringLiteral("Yemekhane listesinde ") + numara + QStringLiteral(" numaralı öğrenci yok.");
        else if (sonuclar().isEmpty() && !adAlani()->text().trimmed().isEmpty())
            uyari = QStringLiteral("Yemekhane listesinde bu adla öğrenci bulunamadı.");
    }
    aramaUyarisi_->setMetin(uyari);
    aramaUyarisi_->setVisible(!uyari.isEmpty());
    yeniSorgu_->setVisible(secili().has_value());
    paneliKur();
    sonlariKur();
}

void YemekEkrani::paneliKur()
{
    ortak::duzeniBosalt(panelDuzeni_);
    dugmeSatiri_ = nullptr;
    yedi_ = nullptr;
    yemedi_ = nullptr;
    durumCipi_ = nullptr;
    if (!secili())
        return;
    const Ogrenci &o = *secili();
    const bool yedi = bugun_.yiyenler.contains(o.id);
    const QColor renk = yedi ? yesil : kirmizi;
    auto *kutu = new QWidget(panel_);
    kutu->setObjectName(QStringLiteral("secili_panel"));
    kutu->setStyleSheet(QStringLiteral("#secili_panel { border: 1.6px solid %1; border-radius: 14px; }").arg(renk.name()));
    auto *d = new QVBoxLayout(kutu);
    d->setContentsMargins(14, 12, 14, 14);
    d->setSpacing(12);
    auto *bas = new SeciliOgrenci(o, yesil, kutu);
    const QString cipMetni = yedi ? QStringLiteral("YEDİ") : QStringLiteral("YEMEDİ");
    auto *cip = new SoftChip(cipMetni, renk, yedi ? Ikon::onay : Ikon::kapat, 12, bas);
    cip->setObjectName(QStringLiteral("durum_cipi"));
    cip->setAccessibleName(cipMetni);
    durumCipi_ = cip;
    bas->yanaEkle(cip);
    d->addWidget(bas);

    dugmeSatiri_ = new QWidget(kutu);
    auto *dd = new QHBoxLayout(dugmeSatiri_);
    dd->setContentsMargins(0, 0, 0, 0);
    dd->setSpacing(10);
    yedi_ = durumDugmesi(yedi ? QStringLiteral("YEDİ (KAYITLI)") : QStringLiteral("YEDİ"), yesil, yedi, dugmeSatiri_);
    yedi_->setObjectName(QStringLiteral("yedi"));
    ortak::ikonVer(yedi_, yoklama_ikonlari::cizici(YoklamaIkonu::rozet), 20);
    yedi_->setEnabled(!isaretleniyor_);
    // A click leaves the keyboard with the number field.
    yedi_->setFocusPolicy(Qt::TabFocus);
    connect(yedi_, &QPushButton::clicked, this, [this] { isaretle(true); });
    yemedi_ = durumDugmesi(QStringLiteral("YEMEDİ"), kirmizi, !yedi, dugmeSatiri_);
    yemedi_->setObjectName(QStringLiteral("yemedi"));
    ortak::ikonVer(yemedi_, Ikon::kapat, 20);
    yemedi_->setEnabled(!isaretleniyor_);
    yemedi_->setFocusPolicy(Qt::TabFocus);
    connect(yemedi_, &QPushButton::clicked, this, [this] { isaretle(false); });
    dd->addWidget(yedi_, 3);
    dd->addWidget(yemedi_, 2);
    d->addWidget(dugmeSatiri_);
    panelDuzeni_->addWidget(kutu);
}

void YemekEkrani::sonlariKur()
{
    ortak::duzeniBosalt(sonlarDuzeni_);
    if (bugun_.son.isEmpty())
        return;
    sonlarDuzeni_->addWidget(new SectionLabel(QStringLiteral("Son kaydedilenler"), std::nullopt, nullptr, sonlar_));
    auto *kart = new Kart(sonlar_, 18, 12);
    kart->duzen()->setSpacing(6);
    for (qsizetype i = 0; i < bugun_.son.size(); ++i) {
        const YemekKaydi &k = bugun_.son[i];
        if (i > 0) {
            kart->duzen()->addWidget(ortak::ayrac(kart));
        }
        auto *satir = new QWidget(kart);
        satir->setObjectName(QStringLiteral("son_satiri"));
        const QString saat = k.zaman.toString(QStringLiteral("HH:mm"));
        satir->setAccessibleName(k.ogrenci.tamAd() + QLatin1Char(' ') + saat);
        auto *d = new QHBoxLayout(satir);
        d->setContentsMargins(0, 0, 0, 0);
        d->setSpacing(10);
        QLabel *harfler = ortak::etiket(yemek_yoklamasi::basHarfler(k.ogrenci.tamAd()), AppTheme::yazi(13, 800), yesil, satir);
        harfler->setFixedSize(36, 36);
        harfler->setAlignment(Qt::AlignCenter);
        harfler->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                                   .arg(AppColors::saydam(yesil, 0.14).name(QColor::HexArgb)));
        d->addWidget(harfler);
        auto *metinler = new QVBoxLayout;
        metinler->setSpacing(0);
        QLabel *ad = ortak::etiket(k.ogrenci.tamAd(), AppTheme::yazi(14, 700), ortak::TemaRengi::yazi, satir);
        metinler->addWidget(ad);
        metinler->addWidget(ortak::etiket(QStringLiteral("No ") + k.ogrenci.numara + QStringLiteral("  •  ")
                                              + k.ogrenci.sinifGosterim(),
                                          AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, satir));
        d->addLayout(metinler, 1);
        d->addWidget(ortak::etiket(saat, AppTheme::yazi(13, 600), ortak::TemaRengi::ikincilYazi, satir));
        d->addWidget(new SoftChip(QStringLiteral("YEDİ"), yesil, Ikon::onay, 11, satir));
        kart->duzen()->addWidget(satir);
    }
    sonlarDuzeni_->addWidget(kart);
}
