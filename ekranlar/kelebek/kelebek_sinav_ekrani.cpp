#include "ekranlar/kelebek/kelebek_sinav_ekrani.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/kelebek/kelebek_pencereleri.h"
#include "ekranlar/kelebek/kelebek_salon_plani.h"
#include "ekranlar/kelebek/kelebek_sinav_formu.h"
#include "bilesenler/bolum_yigini.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "raporlar/kelebek_excel.h"
#include "raporlar/kelebek_pdf.h"
#include "theme/app_theme.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using kelebek_sinav::KoltukRef;

namespace {

// The day and time line; a day that is no date shows as written.
QString zamanMetni(const KelebekSinav &s)
{
    try {
        return kelebek_pdf::kelebekZamanMetni(s);
    } catch (const std::exception &) {
        return s.tarih + QStringLiteral(" · ") + s.saatMetni();
    }
}

// One legend entry: a rounded square of the type's colour and its name.
class Renk : public QWidget
{
public:
    Renk(const QString &ad, const QColor &renk, QWidget *ebeveyn) : QWidget(ebeveyn), ad_(ad), renk_(renk)
    {
        setObjectName(QStringLiteral("renk"));
        setFont(AppTheme::yazi(12, 500));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QString ad() const { return ad_; }
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(ad_) + 20, 18}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(renk_);
        p.drawRoundedRect(QRectF(0, 3, 12, 12), 3, 3);
        p.setPen(AppTheme::renkler(AppColors::dark(this)).yazi);
        p.drawText(QRectF(18, 0, width() - 18, height()), Qt::AlignLeft | Qt::AlignVCenter, ad_);
    }

private:
    QString ad_;
    QColor renk_;
};

BilgiKutusu *uyari(const QString &metin, QRgb r, Ikon ikon, const char *ad, QWidget *ebeveyn)
{
    auto *k = new BilgiKutusu(metin, QColor::fromRgba(r), ikon, ebeveyn);
    k->setObjectName(QString::fromLatin1(ad));
    return k;
}

// The notices that follow the exam's state. A placement, a swap or a
// publish changes them, and the seat plan is what is clicked next: they
// stand under the plan, where coming and going moves nothing above them.
QWidget *sinavUyarilari(const KelebekSinav &s)
{
    auto *alan = new QWidget;
    alan->setObjectName(QStringLiteral("uyarilar"));
    auto *d = new QVBoxLayout(alan);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);
    d->addWidget(ortak::ayrac(alan));
    auto *ic = new QVBoxLayout;
    ic->setContentsMargins(24, 4, 24, 8);
    ic->setSpacing(8);
    d->addLayout(ic);
    if (s.gozetmenAtama == QLatin1String("yok") && !s.gecmis)
        ic->addWidget(uyari(QStringLiteral("Bu sınavda gözetmen atanmıyor: her salona o saatte o sınıfta dersi olan "
                                           "öğretmen girer, listelerde gözetmen yeri boş basılır. İstenen salona "
                                           "\"Değiştir\" ile gözetmen yazılabilir."),
                            kelebek_sinav::kirmizi, Ikon::hata, "gozetmensiz", alan));
    if (const QString m = kelebek_sinav::yerlesmeyenMetni(s); !m.isEmpty())
        ic->addWidget(uyari(m, kelebek_sinav::turuncu, Ikon::bilgi, "yerlesmeyen", alan));
    for (const QString &m : kelebek_sinav::yayinUyarilari(s))
        ic->addWidget(uyari(m, kelebek_sinav::turuncu, Ikon::bilgi, "yayinNedeni", alan));
    if (const QString m = kelebek_sinav::ihlalMetni(s); !m.isEmpty())
        ic->addWidget(uyari(m, kelebek_sinav::kirmizi, Ikon::hata, "ihlaller", alan));
    if (const QString m = kelebek_sinav::masaMetni(s); !m.isEmpty()) {
        QLabel *l = kelebek_ortak::etiket(m, 12, 400, alan, ortak::TemaRengi::ikincilYazi);
        l->setObjectName(QStringLiteral("masaArkadaslari"));
        ic->addWidget(l);
    }
    if (ic->isEmpty()) {
        delete alan;
        return nullptr;
    }
    return alan;
}

// Moving the room list into a new body re-polishes it, which empties its
// scroll range for a moment and sends it to the top. This puts it back
// where it stood as the range comes back, until it is there or the user
// scrolls it.
class KaydirmaGeriDonusu : public QObject
{
public:
    KaydirmaGeriDonusu(QScrollBar *cubuk, int deger) : QObject(cubuk), deger_(deger)
    {
        connect(cubuk, &QScrollBar::rangeChanged, this, [this, cubuk](int, int enCok) {
            cubuk->setValue(std::min(deger_, enCok));
            if (enCok >= deger_)
                deleteLater();
        });
        connect(cubuk, &QScrollBar::actionTriggered, this, &QObject::deleteLater);
    }

    // Where the list stood before the first of the moves still pending.
    static int deger(QScrollBar *cubuk)
    {
        auto *bekleyen = cubuk->findChild<KaydirmaGeriDonusu *>(QString(), Qt::FindDirectChildrenOnly);
        const int d = bekleyen ? bekleyen->deger_ : cubuk->value();
        delete bekleyen;
        return d;
    }

private:
    int deger_;
};

// The room list and plan above the notices. Every notice is read in full:
// the strip takes the height they need, and the plan, which scrolls, takes
// what is left, never more than it needs. The room the notices take is kept
// (`UyariPayi`): a notice that goes leaves its room, so the plan keeps its
// size and nothing moves under the pointer; one that comes takes the room
// left free below the strip first. What stays free below is where a
// notification shows.
class PlanVeUyarilar : public QWidget
{
public:
    using Pay = KelebekSinavEkrani::UyariPayi;

    PlanVeUyarilar(QWidget *govde, QWidget *uyarilar, std::function<int(int)> dogal, Pay *pay)
        : govde_(govde), dogal_(std::move(dogal)), pay_(pay)
    {
        setObjectName(QStringLiteral("plan_ve_uyarilar"));
        govde_->setParent(this);
        if (uyarilar) {
            serit_ = new QScrollArea(this);
            serit_->setObjectName(QStringLiteral("uyari_seridi"));
            serit_->setWidgetResizable(true);
            serit_->setFrameShape(QFrame::NoFrame);
            serit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            serit_->viewport()->setAutoFillBackground(false);
            uyarilar->setAutoFillBackground(false);
            serit_->setWidget(uyarilar);
        }
    }

protected:
    void resizeEvent(QResizeEvent *) override { yerlestir(); }

    bool event(QEvent *olay) override
    {
        if (olay->type() == QEvent::LayoutRequest)
            yerlestir();
        return QWidget::event(olay);
    }

private:
    // Of a window too low for the notices, the plan keeps its head and a
    // row of seats; the strip scrolls then.
    static constexpr int enAzPlan = 220;

    void yerlestir()
    {
        const int w = width();
        const int h = height();
        int tam = 0;
        if (serit_) {
            QWidget *ic = serit_->widget();
            tam = ic->hasHeightForWidth() ? ic->heightForWidth(w) : ic->sizeHint().height();
        }
        if (pay_->genislik != w)
            *pay_ = Pay{w, 0};
        pay_->yukseklik = std::max(pay_->yukseklik, tam);
        const int ayrilan = std::min(pay_->yukseklik, std::max(0, h - enAzPlan));
        const int plan = std::min(dogal_(w), h - ayrilan);
        govde_->setGeometry(0, 0, w, plan);
        if (serit_)
            serit_->setGeometry(0, plan, w, std::min(tam, h - plan));
    }

    QWidget *govde_;
    QScrollArea *serit_ = nullptr;
    std::function<int(int)> dogal_;
    Pay *pay_;
};

} // namespace

std::chrono::milliseconds &KelebekSinavEkrani::yerlestirmeSuresi()
{
    static std::chrono::milliseconds sure{60000};
    return sure;
}

KelebekSinavEkrani::KelebekSinavEkrani(QString id, KelebekVeri veri, QWidget *ebeveyn)
    : KelebekSayfasi(QStringLiteral("Sınav"), ebeveyn), id_(std::move(id)), veri_(std::move(veri))
{
    setObjectName(QStringLiteral("kelebek_sinav_ekrani"));
    tazelenir_ = Tazelenir::ekranIcin(this, [this] { return yukle(); }, {true, [this] { return tazelenebilir(); }});
    goster();
    yukle();
}

KelebekSinavEkrani::~KelebekSinavEkrani()
{
    if (kapaninca)
        kapaninca();
}

bool KelebekSinavEkrani::duzenlenebilir() const
{
    return sinav_ && !sinav_->gecmis && !mesgul_;
}

QString KelebekSinavEkrani::yol() const
{
    return kelebek_modeli::oturumYolu(id_);
}

QCoro::Task<> KelebekSinavEkrani::yukle()
{
    QPointer<KelebekSinavEkrani> ben = this;
    const int no = ++yuklemeNo_;
    try {
        const QString y = yol();
        auto cagri = [y](ApiIstemcisi &api) { return api.get(y); };
        const Json yanit = co_await OturumKapsami::oku().istek(cagri);
        if (!ben || no != yuklemeNo_)
            co_return;
        KelebekSinav yeni = KelebekSinav::json(yanit);
        hata_.reset();
        sinaviAl(no, std::move(yeni));
        co_return;
    } catch (...) {
        if (!ben)
            co_return;
        hata_ = api::hataMetni(std::current_exception());
    }
    // A failed reload while a session is shown changes nothing visible.
    if (!sinav_)
        goster();
}

void KelebekSinavEkrani::sinaviAl(int no, KelebekSinav sinav)
{
    if (tutan_ > 0) {
        bekleyen_ = BekleyenSinav{no, std::move(sinav)};
        bekleyenKurulum_ = true;
        return;
    }
    sinav_ = std::move(sinav);
    goster();
}

void KelebekSinavEkrani::tut()
{
    ++tutan_;
}

void KelebekSinavEkrani::birak()
{
    if (tutan_ == 0 || --tutan_ > 0)
        return;
    // Dropped when a later load or write began meanwhile.
    if (bekleyen_ && bekleyen_->no == yuklemeNo_)
        sinav_ = std::move(bekleyen_->sinav);
    bekleyen_.reset();
    if (std::exchange(bekleyenKurulum_, false))
        goster();
}

QCoro::Task<bool> KelebekSinavEkrani::istek(kelebek_ortak::Cagri cagri, std::optional<QString> mesaj)
{
    QPointer<KelebekSinavEkrani> ben = this;
    mesgul_ = true;
    goster();
    const std::function<void(const Json &)> al = [this](const Json &yanit) {
        KelebekSinav yeni = KelebekSinav::json(yanit);
        // A load sent before this write is older than its answer.
        ++yuklemeNo_;
        mesgul_ = false;
        sinaviAl(yuklemeNo_, std::move(yeni));
    };
    const bool tamam = co_await kelebek_ortak::yaz(this, cagri, mesaj, al);
    if (ben && mesgul_) {
        mesgul_ = false;
        goster();
    }
    co_return tamam;
}

void KelebekSinavEkrani::salonSec(const QString &id)
{
    seciliSalon_ = id;
    goster();
}

void KelebekSinavEkrani::koltugaDokun(const KoltukRef &koltuk, bool dolu)
{
    if (seciliKoltuk_ && *seciliKoltuk_ == koltuk) {
        seciliKoltuk_.reset();
        goster();
    } else if (seciliKoltuk_) {
        degistir(*seciliKoltuk_, koltuk);
    } else if (dolu) {
        seciliKoltuk_ = koltuk;
        goster();
    }
}

QCoro::Task<> KelebekSinavEkrani::degistir(KoltukRef a, KoltukRef b)
{
    seciliKoltuk_.reset();
    goster();
    if (a == b)
        co_return;
    try {
        const QString y = yol() + QStringLiteral("/degistir");
        const Json govde = kelebek_sinav::degistirGovdesi(a, b);
        const kelebek_ortak::Cagri cagri = [y, govde](ApiIstemcisi &api) { return api.post(y, govde); };
        co_await istek(cagri, std::nullopt);
    } catch (...) {
        ortak::bildir(this, api::hataMetni(std::current_exception()), true);
    }
}

QCoro::Task<> KelebekSinavEkrani::gozetmenDegistir(QString salonId)
{
    QPointer<KelebekSinavEkrani> ben = this;
    if (!sinav_)
        co_return;
    const KelebekSinavSalonu *salon = nullptr;
    for (const KelebekSinavSalonu &s : sinav_->salonlar) {
        if (s.salon.id == salonId)
            salon = &s;
    }
    if (!salon)
        co_return;
    const std::optional<QStringList> secilen =
        co_await GozetmenPenceresi::ac(this, *salon, veri_.ogretmenler,
                                       kelebek_sinav::digerGozetmenler(*sinav_, salonId), sinav_->gozetmenDurumlari);
    if (!ben || !secilen || !sinav_)
        co_return;
    try {
        const QString y = yol() + QStringLiteral("/gozetmenler");
        const Json govde = kelebek_sinav::gozetmenGovdesi(*sinav_, salonId, *secilen);
        const kelebek_ortak::Cagri cagri = [y, govde](ApiIstemcisi &api) { return api.put(y, govde); };
        co_await istek(cagri, std::nullopt);
    } catch (...) {
        if (ben)
            ortak::bildir(this, api::hataMetni(std::current_exception()), true);
    }
}

QCoro::Task<bool> KelebekSinavEkrani::onay(kelebek_sinav::Onay o)
{
    co_return co_await ortak::sor(this, o.baslik, o.metin, QStringLiteral("Vazgeç"), o.dugme);
}

QCoro::Task<> KelebekSinavEkrani::gozetmenAta()
{
    QPointer<KelebekSinavEkrani> ben = this;
    const bool tamam = co_await onay(kelebek_sinav::gozetmenAtamaOnayi());
    if (!tamam || !ben)
        co_return;
    const QString y = yol() + QStringLiteral("/gozetmen-ata");
    const kelebek_ortak::Cagri cagri = [y](ApiIstemcisi &api) { return api.post(y, Json::object()); };
    co_await istek(cagri, QStringLiteral("Gözetmenler atandı."));
}

QCoro::Task<> KelebekSinavEkrani::yerlestir()
{
    QPointer<KelebekSinavEkrani> ben = this;
    if (!sinav_)
        co_return;
    if (const std::optional<kelebek_sinav::Onay> o = kelebek_sinav::yerlestirmeOnayi(*sinav_)) {
        const bool tamam = co_await onay(*o);
        if (!tamam || !ben)
            co_return;
    }
    const QString y = yol() + QStringLiteral("/yerlestir");
    const std::chrono::milliseconds sure = yerlestirmeSuresi();
    const kelebek_ortak::Cagri cagri = [y, sure](ApiIstemcisi &api) { return api.post(y, Json::object(), sure); };
    co_await istek(cagri, QStringLiteral("Öğrenciler yerleştirildi."));
}

QCoro::Task<> KelebekSinavEkrani::yayinla()
{
    QPointer<KelebekSinavEkrani> ben = this;
    if (!sinav_)
        co_return;
    const QString mesaj = kelebek_sinav::yayinMesaji(*sinav_);
    const bool tamam = co_await onay(kelebek_sinav::yayinOnayi(*sinav_));
    if (!tamam || !ben)
        co_return;
    const QString y = yol() + QStringLiteral("/yayinla");
    const kelebek_ortak::Cagri cagri = [y](ApiIstemcisi &api) { return api.post(y, Json::object()); };
    co_await istek(cagri, mesaj);
}

QCoro::Task<> KelebekSinavEkrani::sil()
{
    QPointer<KelebekSinavEkrani> ben = this;
    if (!sinav_)
        co_return;
    const bool tamam = co_await onay(kelebek_sinav::silmeOnayi(*sinav_));
    if (!tamam || !ben)
        co_return;
    try {
        const QString y = yol();
        auto cagri = [y](ApiIstemcisi &api) { return api.delete_(y); };
        co_await OturumKapsami::oku().istek(cagri);
    } catch (...) {
        if (ben)
            ortak::bildir(this, api::hataMetni(std::current_exception()), true);
        co_return;
    }
    if (ben)
        kapat();
}

QCoro::Task<> KelebekSinavEkrani::duzenle()
{
    QPointer<KelebekSinavEkrani> ben = this;
    if (!sinav_)
        co_return;
    const std::optional<KelebekSinav> kayitli = co_await KelebekSinavFormu::ac(this, veri_, sinav_, std::nullopt);
    if (ben && kayitli) {
        sinav_ = kayitli;
        goster();
    }
}

QCoro::Task<> KelebekSinavEkrani::kopyala()
{
    QPointer<KelebekSinavEkrani> ben = this;
    if (!sinav_)
        co_return;
    const std::optional<KelebekSinav> kopya = co_await KelebekSinavFormu::ac(this, veri_, std::nullopt, sinav_);
    if (!ben || !kopya)
        co_return;
    auto *yeni = new KelebekSinavEkrani(kopya->id, veri_);
    yeni->kapaninca = kapaninca;
    BolumYigini::acVeBekle(this, yeni);
    kapat();
}

QCoro::Task<> KelebekSinavEkrani::zarf()
{
    QPointer<KelebekSinavEkrani> ben = this;
    if (!sinav_)
        co_return;
    const bool yazdirilsin = co_await ZarfPenceresi::ac(this, *sinav_);
    if (ben && yazdirilsin)
        co_await yazdir(QStringLiteral("zarf"));
}

QCoro::Task<> KelebekSinavEkrani::yazdir(QString tur)
{
    if (!sinav_)
        co_return;
    const KelebekSinav s = *sinav_;
    using Kurucu = pdf::PdfBelgesi (*)(const RaporBasligi &, const KelebekSinav &);
    static const QHash<QString, Kurucu> kurucular{
        {QStringLiteral("sube"), &kelebek_pdf::kelebekSubePdf},
        {QStringLiteral("yoklama"), &kelebek_pdf::kelebekYoklamaPdf},
        {QStringLiteral("gozetmen"), &kelebek_pdf::kelebekGozetmenPdf},
        {QStringLiteral("zarf"), &kelebek_pdf::kelebekZarfPdf},
    };
    if (tur == QLatin1String("salon") || tur == QLatin1String("tek_salon")) {
        std::optional<QString> salonId;
        const KelebekSinavSalonu *salon = nullptr;
        if (tur == QLatin1String("tek_salon")) {
            // An exam without rooms has no room to print alone.
            salon = kelebek_sinav::seciliSalon(s, seciliSalon_);
            if (!salon)
                co_return;
            salonId = salon->salon.id;
        }
        const PdfKurucu kurucu = [s, salonId](const RaporBasligi &c) {
            return kelebek_pdf::kelebekSalonPdf(c, s, salonId);
        };
        co_await raporlar_ekrani::raporPdfAc(this, kelebek_sinav::dosyaAdi(tur, s, salon), kurucu);
    } else if (const auto it = kurucular.constFind(tur); it != kurucular.cend()) {
        const Kurucu belge = *it;
        const PdfKurucu kurucu = [s, belge](const RaporBasligi &c) { return belge(c, s); };
        co_await raporlar_ekrani::raporPdfAc(this, kelebek_sinav::dosyaAdi(tur, s, nullptr), kurucu);
    } else if (tur == QLatin1String("excel")) {
        QString okul;
        if (OturumKapsami::var() && OturumKapsami::oku().profil())
            okul = OturumKapsami::oku().profil()->okul.ad;
        const std::function<QByteArray()> kurucu = [okul, s] {
            return excel_raporlari::kelebekExcel(okul, s, kelebek_pdf::kelebekZamanMetni(s));
        };
        const nlohmann::ordered_json kayit{{"rapor", "kelebek"}, {"adet", s.yerlesen}};
        co_await excel_indirme::excelVer(this, kelebek_sinav::dosyaAdi(tur, s, nullptr), kayit, kurucu);
    }
}

void KelebekSinavEkrani::eylemleriKur()
{
    ortak::duzeniBosalt(eylemler());
    if (!sinav_)
        return;
    const bool yerlesti = sinav_->yerlesti;
    const auto dugme = [this](const QString &metin, const char *ad, DugmeRolu rol) {
        QPushButton *d = ortak::dugme(metin, rol, std::nullopt, std::nullopt, this);
        d->setObjectName(QString::fromLatin1(ad));
        eylemler()->addWidget(d);
        return d;
    };
    if (duzenlenebilir()) {
        QPushButton *d = dugme(QStringLiteral("Düzenle"), "duzenle", DugmeRolu::metin);
        connect(d, &QPushButton::clicked, this, [this] { duzenle(); });
    }
    QPushButton *kopya = dugme(QStringLiteral("Sınavı kopyala"), "kopyala", DugmeRolu::metin);
    kopya->setEnabled(!mesgul_);
    connect(kopya, &QPushButton::clicked, this, [this] { kopyala(); });
    QPushButton *zarfDugmesi = dugme(QStringLiteral("Zarf dağılımı (salona kaç kâğıt)"), "zarf", DugmeRolu::metin);
    zarfDugmesi->setEnabled(yerlesti);
    connect(zarfDugmesi, &QPushButton::clicked, this, [this] { zarf(); });

    auto *yazdirDugmesi = new QToolButton(this);
    yazdirDugmesi->setObjectName(QStringLiteral("yazdir"));
    yazdirDugmesi->setText(QStringLiteral("Yazdır"));
    yazdirDugmesi->setPopupMode(QToolButton::InstantPopup);
    ortak::rolVer(yazdirDugmesi, DugmeRolu::metin);
    yazdirDugmesi->setEnabled(yerlesti);
    auto *menu = new QMenu(yazdirDugmesi);
    menu->setObjectName(QStringLiteral("yazdirMenusu"));
    const std::pair<const char *, const char *> girdiler[] = {
        {"salon", "Salon kapı listeleri ve krokiler"},
        {"tek_salon", "Yalnız seçili salon"},
        {"sube", "Şube listeleri (öğrencinin salonu)"},
        {"yoklama", "Salon yoklama ve imza listeleri"},
        {"gozetmen", "Gözetmen görev çizelgesi"},
        {"zarf", "Zarf dağılımı (salona kaç kâğıt)"},
    };
    for (const auto &[tur, etiket] : girdiler) {
        QAction *a = menu->addAction(QString::fromUtf8(etiket));
        a->setObjectName(QString::fromLatin1(tur));
        connect(a, &QAction::triggered, this, [this, t = QString::fromLatin1(tur)] { yazdir(t); });
    }
    menu->addSeparator();
    QAction *excel = menu->addAction(QStringLiteral("Excel (bütün yerleşim)"));
    excel->setObjectName(QStringLiteral("excel"));
    connect(excel, &QAction::triggered, this, [this] { yazdir(QStringLiteral("excel")); });
    yazdirDugmesi->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &KelebekSinavEkrani::tut);
    // Once the menu has closed and run its entry.
    connect(menu, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, &KelebekSinavEkrani::birak); });
    eylemler()->addWidget(yazdirDugmesi);

    if (duzenlenebilir()) {
        QPushButton *s = dugme(QStringLiteral("Sil"), "sil", DugmeRolu::tehlike);
        connect(s, &QPushButton::clicked, this, [this] { sil(); });
    }
}

QWidget *KelebekSinavEkrani::ustAlan(const KelebekSinav &s, const QList<KelebekSinavTuru> &turler)
{
    auto *alan = new QWidget;
    alan->setObjectName(QStringLiteral("ust_alan"));
    auto *d = new QVBoxLayout(alan);
    d->setContentsMargins(24, 4, 24, 12);
    d->setSpacing(8);

    auto *satir = new QHBoxLayout;
    QLabel *zaman = kelebek_ortak::etiket(zamanMetni(s), 14, 700, alan);
    zaman->setObjectName(QStringLiteral("zaman"));
    zaman->setWordWrap(false);
    satir->addWidget(zaman);
    QLabel *ozet = kelebek_ortak::etiket(kelebek_sinav::ozetSatiri(s), 13, 400, alan, ortak::TemaRengi::ikincilYazi);
    ozet->setObjectName(QStringLiteral("ozet"));
    ozet->setWordWrap(false);
    satir->addWidget(ozet);
    const QString kural = kelebek_sinav::kuralMetni(s.cinsiyetKurali);
    if (!kural.isEmpty()) {
        QLabel *k = kelebek_ortak::etiket(kural, 13, 600, alan, ortak::TemaRengi::vurguYazi);
        k->setObjectName(QStringLiteral("kural"));
        k->setWordWrap(false);
        satir->addWidget(k);
    }
    satir->addStretch();
    d->addLayout(satir);

    auto *gosterge = new QWidget(alan);
    gosterge->setObjectName(QStringLiteral("gosterge"));
    auto *akis = new AkisDuzeni(gosterge, 14, 6);
    for (qsizetype i = 0; i < turler.size(); ++i)
        akis->addWidget(new Renk(turler[i].ad, QColor::fromRgba(kelebek_sinav::turRengi(i)), gosterge));
    d->addWidget(gosterge);

    if (s.gecmis) {
        d->addWidget(uyari(QStringLiteral("Tarihi geçen sınav değiştirilemez; çıktılarını alabilirsiniz."),
                           kelebek_sinav::turuncu, Ikon::bilgi, "gecmis", alan));
    } else {
        auto *eylem = new QHBoxLayout;
        QPushButton *yerlestirDugmesi = ortak::dugme(
            s.yerlesti ? QStringLiteral("Yeniden karıştır") : QStringLiteral("Öğrencileri yerleştir"), DugmeRolu::birincil, std::nullopt, std::nullopt, alan);
        yerlestirDugmesi->setObjectName(QStringLiteral("yerlestir"));
        yerlestirDugmesi->setEnabled(duzenlenebilir());
        connect(yerlestirDugmesi, &QPushButton::clicked, this, [this] { yerlestir(); });
        eylem->addWidget(yerlestirDugmesi);
        QPushButton *ata = ortak::dugme(QStringLiteral("Gözetmenleri yeniden ata"), DugmeRolu::cerceveli, std::nullopt, std::nullopt, alan);
        ata->setObjectName(QStringLiteral("gozetmenAta"));
        ata->setEnabled(duzenlenebilir() && s.yerlesti);
        connect(ata, &QPushButton::clicked, this, [this] { gozetmenAta(); });
        eylem->addWidget(ata);
        QPushButton *yayin = ortak::dugme(kelebek_sinav::yayinDugmesi(s), DugmeRolu::birincil, std::nullopt, std::nullopt, alan);
        yayin->setObjectName(QStringLiteral("yayinla"));
        yayin->setEnabled(kelebek_sinav::yayinEtkin(s, duzenlenebilir()));
        ortak::rolVer(yayin, DugmeRolu::birincil, QColor::fromRgba(kelebek_sinav::yesil));
        connect(yayin, &QPushButton::clicked, this, [this] { yayinla(); });
        eylem->addWidget(yayin);
        if (mesgul_) {
            auto *halka = new NobetSaatiYukleniyor(22, std::nullopt, alan);
            halka->setObjectName(QStringLiteral("mesgul"));
            eylem->addWidget(halka);
        }
        eylem->addStretch();
        d->addLayout(eylem);
    }
    d->addWidget(ortak::ayrac(alan));
    return alan;
}

QWidget *KelebekSinavEkrani::govdeAlani(const KelebekSinav &s, const QList<KelebekSinavTuru> &turler)
{
    const bool oturanVar = std::any_of(s.salonlar.begin(), s.salonlar.end(),
                                       [](const KelebekSinavSalonu &salon) { return !salon.yerler().empty(); });
    const KelebekSinavSalonu *secili = kelebek_sinav::seciliSalon(s, seciliSalon_);
    if (!secili || (!s.yerlesti && !oturanVar)) {
        // The list starts afresh when rooms are shown again.
        if (salonListesi_)
            salonListesi_->deleteLater();
        salonListesi_ = nullptr;
        salonSatirlari_ = nullptr;
        QLabel *l = kelebek_ortak::etiket(
            s.gecmis ? QStringLiteral("Bu sınavda yerleşim yapılmamış.")
                     : QStringLiteral("\"Öğrencileri yerleştir\" ile başlayın. Kurallar: aynı şubeden iki öğrenci yan "
                                      "yana ve önlü arkalı oturmaz; mümkünse sıra arkadaşı başka sınava giren biridir; "
                                      "öğrenci kendi sınıfında sınava girmez."),
            14, 500, nullptr, ortak::TemaRengi::ikincilYazi);
        l->setObjectName(QStringLiteral("bosGovde"));
        l->setAlignment(Qt::AlignCenter);
        l->setContentsMargins(60, 40, 60, 40);
        QPointer<QLabel> p = l;
        dogalYukseklik_ = [p](int genislik) { return p ? p->heightForWidth(genislik) : 0; };
        return l;
    }
    auto *alan = new QWidget;
    auto *d = new QHBoxLayout(alan);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    // The room list outlives the rebuilds of the page: it moves into each
    // new body with its rows built as far as it was scrolled, so a reload,
    // a swap or a tap on a room leaves it where it was.
    if (!salonListesi_) {
        salonListesi_ = new QWidget;
        salonListesi_->setObjectName(QStringLiteral("salon_listesi"));
        salonListesi_->setFixedWidth(270);
        QVBoxLayout *ld = kelebek_ortak::kaydirmali(salonListesi_, 4);
        ld->setSpacing(2);
        ld->addStretch();
        salonSatirlari_ = new TembelListe(ld, 0, salonListesi_->findChild<QScrollArea *>());
    }
    QScrollBar *cubuk = salonListesi_->findChild<QScrollArea *>()->verticalScrollBar();
    if (const int deger = KaydirmaGeriDonusu::deger(cubuk); deger > 0)
        new KaydirmaGeriDonusu(cubuk, deger);
    const bool atanmiyor = s.gozetmenAtama == QLatin1String("yok");
    const qsizetype seciliSira = secili - s.salonlar.constData();
    // Rows built later, as the list scrolls, read the session shown then:
    // every change of it builds the list again.
    salonSatirlari_->kur(s.salonlar.size(), [this, seciliSira, atanmiyor](qsizetype i) {
        const KelebekSinavSalonu &salon = sinav_->salonlar[i];
        auto *satir = new salon_plani::SalonSatiri(salon, i == seciliSira,
                                                   kelebek_sinav::salonIhlalSayisi(*sinav_, salon.salon.id), atanmiyor);
        const QString id = salon.salon.id;
        connect(satir, &salon_plani::SalonSatiri::clicked, this, [this, id] { salonSec(id); });
        return satir;
    });
    d->addWidget(salonListesi_);
    d->addWidget(ortak::ayrac(alan, Qt::Vertical));
    salon_plani::SalonGorunumu::Eylemler e;
    e.dokun = [this](KoltukRef k, bool dolu) { koltugaDokun(k, dolu); };
    e.degistir = [this](KoltukRef a, KoltukRef b) { degistir(a, b); };
    e.suruklemede = [ben = QPointer<KelebekSinavEkrani>(this)](bool basladi) {
        if (ben)
            basladi ? ben->tut() : ben->birak();
    };
    if (duzenlenebilir()) {
        const QString id = secili->salon.id;
        e.gozetmenDegistir = [this, id] { gozetmenDegistir(id); };
    }
    auto *plan = new salon_plani::SalonGorunumu(*secili, s, turler, seciliKoltuk_, duzenlenebilir(), std::move(e), alan);
    d->addWidget(plan, 1);
    QPointer<salon_plani::SalonGorunumu> p = plan;
    // The plan stands right of the list and its rule.
    dogalYukseklik_ = [p](int genislik) { return p ? p->dogalYukseklik(genislik - 271) : 0; };
    return alan;
}

void KelebekSinavEkrani::goster()
{
    if (tutan_ > 0) {
        bekleyenKurulum_ = true;
        return;
    }
    setBaslik(sinav_ ? sinav_->ad : QStringLiteral("Sınav"));
    eylemleriKur();
    if (!sinav_) {
        if (!hata_) {
            govdeAyarla(new OrtadaYukleniyor);
            return;
        }
        auto *yer = new QWidget;
        auto *d = new QVBoxLayout(yer);
        d->addStretch();
        auto *k = new BilgiKutusu(*hata_, QColor::fromRgba(kelebek_sinav::kirmizi), Ikon::hata, yer);
        k->setObjectName(QStringLiteral("hata"));
        k->setMaximumWidth(520);
        d->addWidget(k, 0, Qt::AlignHCenter);
        d->addStretch();
        govdeAyarla(yer);
        return;
    }
    auto *govde = new QWidget;
    auto *d = new QVBoxLayout(govde);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    // The exam types are worked out once for the legend, the colours and
    // the paper counts.
    const QList<KelebekSinavTuru> turler = sinav_->sinavTurleri();
    d->addWidget(ustAlan(*sinav_, turler));
    QWidget *orta = govdeAlani(*sinav_, turler);
    d->addWidget(new PlanVeUyarilar(orta, sinavUyarilari(*sinav_), dogalYukseklik_, &uyariPayi_), 1);
    govdeAyarla(govde);
}
