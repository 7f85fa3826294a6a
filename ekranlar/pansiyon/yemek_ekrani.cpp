#include "ekranlar/pansiyon/yemek_ekrani.h"

#include "bilesenler/cekerek_yenileme.h"
#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ekran_iskeleti.h"
#include "bilesenler/hizli_giris.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yoklama_ikonlari.h"
#include "bilesenler/yoklama_onayi.h"
#include "bilesenler/yoklama_parcalari.h"
#include "cekirdek/ogrenciler/ogrenci_listesi.h"
#include "cekirdek/ortak/gun_metni.h"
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

#include <algorithm>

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

// The chosen student's panel: a rounded frame in the state's colour, in
// the theme's thin border colour while nobody is chosen.
class YemekPanelCercevesi : public QWidget
{
public:
    using QWidget::QWidget;

    void setRenk(const std::optional<QColor> &renk)
    {
        if (renk == renk_)
            return;
        renk_ = renk;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(renk_.value_or(AppTheme::renkler(AppColors::dark(this)).inceKenar), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.8, 0.8, -0.8, -0.8), 14, 14);
    }

private:
    std::optional<QColor> renk_;
};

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
    d->setContentsMargins(18, 14, 18, 14);
    d->setSpacing(8);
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
    sd->setSpacing(12);
    ozet_ = new YemekOzeti(sayfa);
    sd->addWidget(ozetHedefi_.sar(ozet_));

    Kart *arama = aramaKartiKur(sayfa);
    arama->duzen()->setSpacing(8);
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
    // The chosen student's panel right under the keypad, where the hand
    // finds its buttons at the same place for every student.
    arama->duzen()->insertWidget(arama->duzen()->indexOf(ad), paneliKur(arama));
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
    aramaUyarisi_ = new BilgiKutusu(QString(), kehribar, Ikon::bilgi, arama);
    aramaUyarisi_->setObjectName(QStringLiteral("arama_uyarisi"));
    // The matches, or the box saying there are none, take the room of the
    // longest list from the start: what lies below stays where it is while
    // numbers are typed, chosen and marked.
    auto *sonucAlani = new QWidget(arama);
    sonucAlani->setObjectName(QStringLiteral("sonuc_alani"));
    sonucAlani->setMinimumHeight(sonucListesi_->maximumHeight());
    auto *sa = new QVBoxLayout(sonucAlani);
    sa->setContentsMargins(0, 0, 0, 0);
    sa->setSpacing(0);
    sa->addWidget(sonucListesi_, 1);
    sa->addWidget(aramaUyarisi_);
    sa->addStretch();
    arama->duzen()->addWidget(sonucAlani);
    ortak::yeriniKoru(ad);
    sd->addWidget(arama);

    yeniSorgu_ = ortak::dugme(QStringLiteral("Yeni öğrenci sorgula"), DugmeRolu::metin, Ikon::yenile, std::nullopt, sayfa);
    yeniSorgu_->setObjectName(QStringLiteral("yeni_sorgu"));
    connect(yeniSorgu_, &QPushButton::clicked, this, &YemekEkrani::temizle);
    ortak::yeriniKoru(yeniSorgu_);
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
    // Its button, clicked at the end of the roll call, leaves the keyboard
    // with the number as well.
    if (auto *tamam = onay_->findChild<QPushButton *>(QStringLiteral("yoklama_tamam")))
        tamam->setFocusPolicy(Qt::TabFocus);
    sd->addWidget(onayHedefi_.sar(onay_));
    sonlar_ = new QWidget(sayfa);
    sonlarDuzeni_ = new QVBoxLayout(sonlar_);
    sonlarDuzeni_->setContentsMargins(0, 0, 0, 0);
    sd->addWidget(sonlar_);
    sd->addStretch();

    // A click on the page, a key or a button leaves the keyboard where the
    // next number is typed; and the scroll bar stays, so that the page does
    // not narrow under the keypad when it grows past the window.
    QScrollArea *kaydirma = iskelet_->kaydirma();
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sayfayiOrtala(kaydirma, sayfa, 720, QMargins(20, 6, 20, 28));
    new CekerekYenileme(kaydirma, [this] { return yukle(); });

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
    // The selection goes with a click elsewhere; the keypad and the field
    // remember that the next digit starts a new number all the same.
    tuslar()->siradakiIcin();
}

QListView *YemekEkrani::sonucListesi() const
{
    return sonucListesi_;
}

QCoro::Task<> YemekEkrani::isaretle(bool yedi)
{
    if (!secili())
        co_return;
    // Named: GCC 12 destroys an aggregate made inside co_await twice.
    const Isaret isaret{*secili(), yedi};
    co_await isaretiGonder(isaret);
}

void YemekEkrani::mesgulkenBasildi(const std::optional<Ogrenci> &ogrenci, bool yedi)
{
    // The buttons wait while nobody is chosen as well: the press is not
    // lost without a word.
    if (!ogrenci) {
        ortak::bildir(this, QStringLiteral("Önce bir öğrenci seçin."), true);
        // The number typed was meant for this mark, and chose nobody (the
        // beginning of a longer one, or nobody's): the next number replaces
        // it, as after a saved mark, instead of being added to it.
        siradakiIcinSec();
        return;
    }
    isaretiGonder({*ogrenci, yedi});
}

QCoro::Task<> YemekEkrani::isaretiGonder(Isaret isaret)
{
    const auto sonuc = sira_.ekle(isaret);
    if (sonuc == IsaretSirasi<Isaret>::Sonuc::ayni)
        co_return;
    // The number marked (or whose mark waits its turn) gives way to the next
    // one typed, on the keyboard or the keypad.
    if (numaraAlani()->text() == isaret.ogrenci.numara)
        siradakiIcinSec();
    if (sonuc == IsaretSirasi<Isaret>::Sonuc::bekliyor) {
        // Shown as on its way from now on.
        insa();
        co_return;
    }
    QPointer<YemekEkrani> ben(this);
    isaretleniyor_ = true;
    // Named: GCC 12 destroys a capturing lambda made inside co_await twice.
    // Each mark's turn shows the marks left on their way.
    const auto kaydet = [ben](const Isaret &i) {
        ben->insa();
        return ben->isaretiKaydet(i);
    };
    if (!co_await sira_.sirayla(this, isaret, kaydet))
        co_return;
    ben->isaretleniyor_ = false;
    ben->insa();
    co_await ben->bugunuYenile();
}

QCoro::Task<> YemekEkrani::isaretiKaydet(Isaret isaret)
{
    QPointer<YemekEkrani> ben(this);
    const Ogrenci &ogrenci = isaret.ogrenci;
    Json govde = Json::object();
    govde["ogrenci_id"] = ogrenci.id.toStdString();
    govde["yedi"] = isaret.yedi;
    std::optional<QString> hata;
    bool yazildi = false;
    try {
        const ButunKayit::Yazma cagri = [govde](ApiIstemcisi &api) {
            return api.put(QStringLiteral("/v1/yemek/yoklama"), govde);
        };
        // The student's mark as the screen showed it: another teacher's mark
        // since is asked about before it is written over.
        const QString id = ogrenci.id;
        ButunKayit kayit(ogrenci.tamAd(), QStringLiteral("/v1/yemek/bugun"),
                         [id](const Json &okunan) { return Json(YemekBugun::json(okunan).yiyenler.contains(id)); });
        kayit.ozuYuklendi(Json(bugun_.yiyenler.contains(id)));
        const auto hali = [](const Json &yedi) { return yedi.get<bool>() ? QStringLiteral("yedi") : QStringLiteral("yemedi"); };
        const ortak::GorulenDegisim degisim{
            {},
            [ad = ogrenci.tamAd(), hali, yeni = isaret.yedi](const Json &, const Json &simdi) -> QString {
                return ad + QStringLiteral(" için yemek işareti siz bakarken başka bir yerden değişti: şimdi ") + hali(simdi)
                    + QStringLiteral(". Yazarsanız ") + hali(Json(yeni)) + QStringLiteral(" olur.");
            },
            QStringLiteral("Yine de yaz")};
        const ButunKayit::Sonuc s = co_await ortak::gorulenKaydaYaz(this, kayit, degisim, cagri);
        yazildi = s.tur == ButunKayit::Sonuc::yazildi;
    } catch (const std::exception &h) {
        hata = api::hataMetni(h);
    }
    if (!ben)
        co_return;
    // Not written for another teacher's mark: the day, loaded again once
    // the marks on their way are done, shows it.
    if (!hata && !yazildi)
        co_return;
    if (hata) {
        // Named when the user went on to another student meanwhile.
        QString metin = QStringLiteral("Kaydedilemedi: ") + *hata;
        if (!ben->secili() || ben->secili()->id != ogrenci.id)
            metin = ogrenci.tamAd() + QStringLiteral(": ") + metin;
        ortak::bildir(ben, metin, true);
        co_return;
    }
    // Changed only now that the server has it.
    ++ben->isaretSayaci_;
    if (isaret.yedi)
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
    if (isaret.yedi) {
        durum = QStringLiteral("YEMEK YEDİ");
        renk = yesil;
    }
    ortak::bildir(ben, ogrenci.tamAd() + QStringLiteral(": ") + durum + QStringLiteral(" olarak işaretlendi."), renk,
                  QString(), {}, 2s);
    ben->insa();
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
    QStringList bekleyenler;
    for (const Isaret &i : sira_.hepsi())
        bekleyenler.append(i.ogrenci.tamAd());
    bekleyenleriGoster(bekleyenler);
    paneliGuncelle();
    sonlariKur();
}

QWidget *YemekEkrani::paneliKur(QWidget *ebeveyn)
{
    panel_ = new YemekPanelCercevesi(ebeveyn);
    panel_->setObjectName(QStringLiteral("secili_panel"));
    auto *d = new QVBoxLayout(panel_);
    // Compact: at the window's usual height the notice of a mark, at the
    // window's foot, stays clear of the buttons, whose row it would
    // otherwise leave for the keypad above.
    d->setContentsMargins(12, 8, 12, 10);
    d->setSpacing(8);
    bas_ = new QWidget(panel_);
    basDuzeni_ = new QVBoxLayout(bas_);
    basDuzeni_->setContentsMargins(0, 0, 0, 0);
    // As high as the head of a student with a name of two lines, whoever is
    // chosen: the buttons under it stay put.
    {
        Ogrenci o;
        o.ad = QStringLiteral("Ad Soyad ").repeated(20);
        o.numara = QStringLiteral("0");
        o.sinif = QStringLiteral("9-A");
        auto *ornek = new SeciliOgrenci(o, yesil, bas_);
        ornek->yanaEkle(new SoftChip(QStringLiteral("YEMEDİ"), kirmizi, Ikon::kapat, 12, ornek));
        ornek->ensurePolished();
        ornek->layout()->activate();
        bas_->setFixedHeight(std::max(ornek->sizeHint().height(), ornek->heightForWidth(360)));
        delete ornek;
    }
    d->addWidget(bas_);

    dugmeSatiri_ = new QWidget(panel_);
    auto *dd = new QHBoxLayout(dugmeSatiri_);
    dd->setContentsMargins(0, 0, 0, 0);
    dd->setSpacing(10);
    yedi_ = durumDugmesi(QStringLiteral("YEDİ"), yesil, false, dugmeSatiri_);
    yedi_->setObjectName(QStringLiteral("yedi"));
    ortak::ikonVer(yedi_, yoklama_ikonlari::cizici(YoklamaIkonu::rozet), 20);
    yemedi_ = durumDugmesi(QStringLiteral("YEMEDİ"), kirmizi, false, dugmeSatiri_);
    yemedi_->setObjectName(QStringLiteral("yemedi"));
    ortak::ikonVer(yemedi_, Ikon::kapat, 20);
    for (QPushButton *b : {yedi_, yemedi_}) {
        // A click leaves the keyboard with the number field.
        b->setFocusPolicy(Qt::TabFocus);
        b->setEnabled(false);
        // Their size comes from the row alone, 52 high and three to two wide:
        // a text or a fill that changes with the state does not shift them.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    dugmeSatiri_->setFixedHeight(52);
    connect(yedi_, &QPushButton::clicked, this, [this] { isaretle(true); });
    connect(yemedi_, &QPushButton::clicked, this, [this] { isaretle(false); });
    dd->addWidget(yedi_, 3);
    dd->addWidget(yemedi_, 2);
    d->addWidget(dugmeSatiri_);
    return panel_;
}

void YemekEkrani::paneliGuncelle()
{
    const std::optional<Ogrenci> &o = secili();
    const bool yedi = o && bugun_.yiyenler.contains(o->id);
    const QColor renk = yedi ? yesil : kirmizi;
    static_cast<YemekPanelCercevesi *>(panel_)->setRenk(o ? std::optional<QColor>(renk) : std::nullopt);

    // A mark of the chosen student that is on its way, or waits its turn.
    const QList<Isaret> yoldakiler = sira_.hepsi();
    const bool yolda = o && std::any_of(yoldakiler.cbegin(), yoldakiler.cend(),
                                        [&o](const Isaret &i) { return i.ogrenci.id == o->id; });
    const QString anahtar = o ? o->id + (yedi ? QStringLiteral("/yedi") : QStringLiteral("/yemedi"))
                                    + (yolda ? QStringLiteral("/yolda") : QString())
                              : QString();
    if (anahtar != basAnahtari_ || basDuzeni_->isEmpty()) {
        basAnahtari_ = anahtar;
        ortak::duzeniBosalt(basDuzeni_);
        durumCipi_ = nullptr;
        if (o) {
            auto *bas = new SeciliOgrenci(*o, yesil, bas_);
            const QString cipMetni = yedi ? QStringLiteral("YEDİ") : QStringLiteral("YEMEDİ");
            auto *cip = new SoftChip(cipMetni, renk, yedi ? Ikon::onay : Ikon::kapat, 12, bas);
            cip->setObjectName(QStringLiteral("durum_cipi"));
            cip->setAccessibleName(cipMetni);
            durumCipi_ = cip;
            bas->yanaEkle(cip);
            if (yolda) {
                auto *yoldaCipi = new SoftChip(QStringLiteral("KAYDEDİLİYOR"), kehribar, Ikon::saat, 11, bas);
                yoldaCipi->setObjectName(QStringLiteral("yolda_cipi"));
                bas->satiraEkle(yoldaCipi);
            }
            basDuzeni_->addWidget(bas);
            basDuzeni_->addStretch();
        } else {
            QLabel *bos = ortak::etiket(QStringLiteral("Numara yazınca öğrenci burada çıkar."), AppTheme::yazi(14),
                                        ortak::TemaRengi::ikincilYazi, bas_);
            bos->setAlignment(Qt::AlignCenter);
            bos->setWordWrap(true);
            basDuzeni_->addWidget(bos);
        }
    }

    yedi_->setText(yedi ? QStringLiteral("YEDİ (KAYITLI)") : QStringLiteral("YEDİ"));
    // The state in force is filled in its colour, the other one outlined.
    const auto rol = [](bool dolu) { return dolu ? DugmeRolu::birincil : DugmeRolu::cerceveli; };
    if (ortak::rolu(yedi_) != rol(yedi))
        ortak::rolVer(yedi_, rol(yedi), yesil);
    if (ortak::rolu(yemedi_) != rol(o && !yedi))
        ortak::rolVer(yemedi_, rol(o && !yedi), kirmizi);
    for (QPushButton *b : {yedi_, yemedi_}) {
        b->setEnabled(o && !isaretleniyor_);
        // A press while the button waits is kept for the student chosen
        // now, and sent once the mark before it is saved.
        ortak::mesgulkenBasilinca(b, [this, o, y = b == yedi_] { mesgulkenBasildi(o, y); });
    }
}

void YemekEkrani::sonlariKur()
{
    // Built again only when the entries changed.
    if (bugun_.son == gosterilenSonlar_ && !sonlarDuzeni_->isEmpty())
        return;
    gosterilenSonlar_ = bugun_.son;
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
        // A long name ends in "…" rather than widening the page.
        auto *ad = new ortak::KisalanEtiket(k.ogrenci.tamAd(), satir);
        ad->setTextFormat(Qt::PlainText);
        ad->setFont(AppTheme::yazi(14, 700));
        ortak::temaRengiVer(ad, ortak::TemaRengi::yazi);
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
