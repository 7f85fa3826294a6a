/*
 * Shows the attendance sheet of one MESEM lesson, lets students be marked absent and writes the
 * sheet back. durum_ holds the sheet, the marks and the busy state, and the widgets mirror it.
 * insa rebuilds the list after a load, while a tap goes through degistir and sayaclariGuncelle,
 * which update the existing widgets in place. Saving and deleting both run through gonder, and a
 * successful write leaves through bitir. From then on bitti_ makes late load results go unused,
 * and kapat asks first when unsaved marks would be lost.
 */
#include "ekranlar/mesem/mesem_yoklama_ekrani.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ogrenci_fotosu.h"
#include "bilesenler/ortak.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "bilesenler/bolum_yigini.h"
#include "ekranlar/mesem/mesem_ortak.h"
#include "theme/app_theme.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

using mesem_renk::renk;

// ---- MesemSaatRozeti

MesemSaatRozeti::MesemSaatRozeti(int saat, const QColor &renk, double boyut, QWidget *ebeveyn)
    : QWidget(ebeveyn), saat_(saat), renk_(renk), boyut_(boyut)
{
    // The widget takes whole pixels, rounded up so the drawing is not cut: a boyut of 30.5 gives a
    // 31 pixel square, while paintEvent still draws at 30.5.
    setFixedSize(qCeil(boyut), qCeil(boyut));
    setAccessibleName(QString::number(saat) + QStringLiteral(". ders"));
}

QSize MesemSaatRozeti::sizeHint() const
{
    return {qCeil(boyut_), qCeil(boyut_)};
}

// Fonts and corners are fractions of boyut_, so the badge keeps its proportions at any size. For
// 44 the corner radius is 13.2 and the fonts are 16.72 and 8.8.
void MesemSaatRozeti::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, boyut_, boyut_);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::saydam(renk_, 0.12));
    p.drawRoundedRect(r, 0.3 * boyut_, 0.3 * boyut_);
    p.setPen(AppColors::onTint(this, renk_));
    const QFont ust = AppTheme::yazi(0.38 * boyut_, 900);
    const QFont alt = AppTheme::yazi(0.2 * boyut_, 600);
    const double h1 = QFontMetricsF(ust).height();
    const double h2 = QFontMetricsF(alt).height();
    // Centres the two lines as one block in which they overlap by 2 pixels. With boyut_ 44 and
    // line heights 20 and 11, y is 7.5: the number ends at 27.5, the word runs from 25.5 to 36.5,
    // and 7.5 remain below.
    const double y = (boyut_ - h1 - h2 + 2) / 2;
    p.setFont(ust);
    p.drawText(QRectF(0, y, boyut_, h1), Qt::AlignCenter, QString::number(saat_) + QLatin1Char('.'));
    p.setFont(alt);
    p.drawText(QRectF(0, y + h1 - 2, boyut_, h2), Qt::AlignCenter, QStringLiteral("ders"));
}

// ---- OgrenciSatiri

namespace mesem_yoklama_ekrani {

// gecis_ starts at the end value that matches yok, so a freshly built row shows its mark at once;
// the animation is for later changes.
OgrenciSatiri::OgrenciSatiri(const Ogrenci &ogrenci, bool yok, bool foto, bool sinifDisi, QWidget *ebeveyn)
    : QWidget(ebeveyn), ogrenci_(ogrenci), yok_(yok), gecis_(yok ? 1 : 0), animasyon_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("ogrenci_") + ogrenci.id);
    ortak::kaydaBagla(this, QStringLiteral("ogrenci"), ogrenci.id);
    setMinimumHeight(58);
    auto *d = new QHBoxLayout(this);
    // The right margin keeps the texts clear of the pill that paintEvent draws, which is no widget
    // and so takes no room in the layout. In a row 400 wide the texts end at 316 and the pill
    // spans 323 to 387.
    d->setContentsMargins(12, 8, 12 + 64 + 8, 8);
    d->setSpacing(10);
    if (foto) {
        auto *yer = new IconTile(Ikon::kisi, renk(mesem_renk::mavi), 40);
        d->addWidget(new OgrenciFotosu(ogrenci, 40, yer, this));
    }
    auto *metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    QLabel *ad = ortak::etiket(ogrenci.tamAd(), AppTheme::yazi(15, 700), ortak::TemaRengi::yazi, this);
    ad->setObjectName(QStringLiteral("ad"));
    ad->setWordWrap(true);
    // Limits a wrapped name to two lines: with a line spacing of 20 the label may grow to 42
    // pixels, and the rest of a longer name is not shown.
    ad->setMaximumHeight(QFontMetrics(ad->font()).lineSpacing() * 2 + 2);
    metinler->addWidget(ad);
    alt_ = ortak::etiket(MesemYoklamaDurumu::ogrenciAltSatiri(ogrenci, sinifDisi), AppTheme::yazi(12.5),
                         ortak::TemaRengi::ikincilYazi, this);
    alt_->setObjectName(QStringLiteral("alt"));
    metinler->addWidget(alt_);
    d->addLayout(metinler, 1);
    animasyon_->setDuration(160);
    // Each animation step only stores the progress and asks for a repaint; paintEvent turns it
    // into colours.
    connect(animasyon_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        gecis_ = v.toDouble();
        update();
    });
    erisilebilirlik();
}

QString OgrenciSatiri::altSatir() const
{
    return alt_->text();
}

void OgrenciSatiri::setYok(bool yok)
{
    // sayaclariGuncelle calls this for all rows after each tap. Without the early return,
    // unchanged rows would restart their animation every time.
    if (yok == yok_)
        return;
    yok_ = yok;
    animasyon_->stop();
    // Starts from the current progress rather than from 0 or 1. A row tapped again at 0.4 runs
    // back from 0.4, without a jump in colour.
    animasyon_->setStartValue(gecis_);
    animasyon_->setEndValue(yok ? 1.0 : 0.0);
    animasyon_->start();
    erisilebilirlik();
}

// Cursor, keyboard focus and accessible description change together with the flag, so a read-only
// row neither looks like a button nor is reached with Tab.
void OgrenciSatiri::setDokunulur(bool dokunulur)
{
    dokunulur_ = dokunulur;
    setCursor(dokunulur ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(dokunulur ? Qt::StrongFocus : Qt::NoFocus);
    erisilebilirlik();
}

// VAR and YOK are only painted, so a screen reader cannot find them as text. The state is
// therefore put into the accessible name and has to be renewed whenever yok_ changes.
void OgrenciSatiri::erisilebilirlik()
{
    setAccessibleName(ogrenci_.tamAd() + (yok_ ? QStringLiteral(", yok") : QStringLiteral(", var")));
    setAccessibleDescription(dokunulur_ ? QStringLiteral("düğme") : QString());
}

void OgrenciSatiri::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor kirmizi = renk(mesem_renk::kirmizi);
    const QColor yesil = renk(mesem_renk::yesil);
    const QRectF alan = QRectF(rect()).adjusted(1, 1, -1, -1);
    AppDecor::card(this, 14, yok_ ? std::optional<QColor>(kirmizi) : std::nullopt).ciz(p, alan);
    // The red border follows yok_ and appears at once, while the pill below follows gecis_ and
    // blends over 160 ms.
    if (yok_) {
        p.setPen(QPen(kirmizi, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(alan.adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
    }
    // The 64 and 12 here must match the right margin set in the constructor, or the pill would run
    // into the name.
    const QRectF hap(alan.right() - 12 - 64, alan.center().y() - 18, 64, 36);
    // Blends from pale green at 0 to full red at 1. Outline, text colour and word switch together
    // at the halfway point: at 0.4 the pill still says VAR with a green outline, at 0.5 it says
    // YOK in white without one.
    const QColor dolgu = AppColors::karistir(AppColors::saydam(yesil, 0.12), kirmizi, gecis_);
    p.setBrush(dolgu);
    p.setPen(gecis_ < 0.5 ? QPen(yesil, 1.2) : Qt::NoPen);
    p.drawRoundedRect(hap, 18, 18);
    p.setPen(gecis_ < 0.5 ? AppColors::onTint(this, yesil) : QColor(Qt::white));
    p.setFont(AppTheme::yazi(13, 800));
    p.drawText(hap, Qt::AlignCenter, gecis_ < 0.5 ? QStringLiteral("VAR") : QStringLiteral("YOK"));
}

void OgrenciSatiri::mouseReleaseEvent(QMouseEvent *olay)
{
    // The release has to happen inside the row, so sliding off before letting go cancels the tap.
    // A slot must not delete the row directly, as the base handler still runs afterwards; degistir
    // only updates rows in place.
    if (dokunulur_ && olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
        Q_EMIT dokunuldu();
    QWidget::mouseReleaseEvent(olay);
}

// Gives keyboard users the same action as a tap. A handled key is not passed on, while other keys,
// and all keys on a read-only row, go to the base class.
void OgrenciSatiri::keyPressEvent(QKeyEvent *olay)
{
    if (dokunulur_ && (olay->key() == Qt::Key_Space || olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter)) {
        Q_EMIT dokunuldu();
        return;
    }
    QWidget::keyPressEvent(olay);
}

} // namespace mesem_yoklama_ekrani

// ---- MesemYoklamaEkrani

MesemYoklamaEkrani::MesemYoklamaEkrani(QString tarih, int saat, QList<MesemSinif> siniflar, QWidget *ebeveyn)
    : QWidget(ebeveyn), durum_(std::move(tarih), saat, std::move(siniflar)),
      kayit_(QStringLiteral("Bu dersin yoklaması"), durum_.yol(),
             [](const Json &okunan) { return MesemYoklamaDurumu::kayitOzu(MesemYoklama::json(okunan)); })
{
    // kayit_ is built from durum_.yol(), so durum_ has to be declared before it in the class. Its
    // digest function uses the same kayitOzu that yukle applies to a loaded sheet, so that the two
    // digests can be compared.
    setObjectName(QStringLiteral("mesem_yoklama_ekrani"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    // The back button goes through kapat, not straight to closing, so that unsaved marks are asked
    // about.
    cubuk_ = new MesemSayfaCubugu(QStringLiteral("MESEM Yoklaması"), [this] { kapat(); }, this);
    sil_ = new QToolButton(cubuk_);
    sil_->setObjectName(QStringLiteral("sil"));
    sil_->setAutoRaise(true);
    sil_->setToolTip(QStringLiteral("Yoklama kaydını sil"));
    ortak::rolVer(sil_, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    ortak::ikonVer(sil_, Ikon::cop, 20);
    connect(sil_, &QToolButton::clicked, this, [this] { sil(); });
    cubuk_->eylemler()->addWidget(sil_);
    d->addWidget(cubuk_);

    govde_ = new MesemGovde([this] { yukle(); }, this);
    liste_ = new MesemListesi(820, govde_);
    liste_->cekinceYenile([this] { return yukle(); });
    govde_->icerikKoy(liste_);
    d->addWidget(govde_, 1);

    altCubuk_ = new QWidget(this);
    auto *ad = new QHBoxLayout(altCubuk_);
    ad->setContentsMargins(16, 8, 16, 14);
    kaydet_ = new AnaButon(QString(), Ikon::onay, altCubuk_);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    kaydet_->setMaximumWidth(788);
    connect(kaydet_, &AnaButon::clicked, this, [this] { kaydet(); });
    ad->addWidget(kaydet_);
    d->addWidget(altCubuk_);

    TazelenirAyarlari ayar;
    // Automatic refreshes are allowed only while durum_ agrees. They load with sessiz set, unlike
    // the pull to refresh and the retry above, which use a normal load.
    ayar.tazelenebilir = [this] { return durum_.tazelenebilir(); };
    tazelenir_ = Tazelenir::ekranIcin(this, [this]() -> QCoro::Task<> { return yukle(true); }, ayar);
    // Placed after all widgets and tazelenir_ exist, since insa and the load that follows work on
    // them.
    insa();
    yukle();
}

// Opens the page and waits until it is closed. The result is true when kaydedildi was emitted,
// which happens after a deleted record as well as after a saved one.
QCoro::Task<bool> MesemYoklamaEkrani::acVeBekle(QWidget *yer, QString tarih, int saat, QList<MesemSinif> siniflar)
{
    auto *sayfa = new MesemYoklamaEkrani(std::move(tarih), saat, std::move(siniflar));
    // Shared between the page's connection and this coroutine, so the answer can still be read
    // when the page itself is already destroyed.
    auto sonuc = std::make_shared<bool>(false);
    connect(sayfa, &MesemYoklamaEkrani::kaydedildi, sayfa, [sonuc] { *sonuc = true; });
    co_await BolumYigini::acVeBekle(yer, sayfa);
    co_return *sonuc;
}

// Brings the whole page in line with durum_. Without a sheet, goster returns false and the list is
// not built, because listeyiKur reads the sheet without testing it.
void MesemYoklamaEkrani::insa()
{
    const bool yuklu = durum_.yoklama().has_value();
    sil_->setVisible(durum_.silinebilir(mesem_ortak::rol()));
    sil_->setEnabled(!durum_.kaydediliyor());
    altCubuk_->setVisible(yuklu && durum_.yazilabilir());
    if (!govde_->goster(yuklu, durum_.hata()))
        return;
    listeyiKur();
    // Needed after each build: group chips and counters are created empty, the rows do not yet
    // know whether they may be tapped, and this call fills in all of that.
    sayaclariGuncelle();
}

void MesemYoklamaEkrani::listeyiKur()
{
    // A reference into durum_, so nothing in this method may load or replace the sheet while the
    // list is being built.
    const MesemYoklama &y = *durum_.yoklama();
    liste_->bosalt();
    // The chips belong to the list just emptied, so their entries must go with it.
    grupCipleri_.clear();
    QVBoxLayout *d = liste_->duzen();
    QWidget *sutun = liste_->sutun();
    const QColor mavi = renk(mesem_renk::mavi);
    const QColor kehribar = renk(mesem_renk::kehribar);

    // The lesson header.
    auto *kart = new TiklanirKart(sutun);
    kart->setObjectName(QStringLiteral("ders_basligi"));
    kart->setTiklanir(false);
    kart->setKenar(mavi);
    auto *ust = new QHBoxLayout;
    ust->setSpacing(12);
    ust->addWidget(new MesemSaatRozeti(y.saat, mavi, 44, kart), 0, Qt::AlignTop);
    auto *metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    const auto satir = [&](const QString &metin, const QString &ad, const QFont &yazi, ortak::TemaRengi rol) {
        QLabel *l = ortak::etiket(metin, yazi, rol, kart);
        l->setObjectName(ad);
        l->setWordWrap(true);
        metinler->addWidget(l);
    };
    satir(durum_.baslik(), QStringLiteral("ders"), AppTheme::yazi(17, 800), ortak::TemaRengi::yazi);
    QList<MesemSinif> siniflar;
    for (const MesemDersSinifi &s : y.siniflar)
        siniflar.append(s.sinif);
    satir(mesem_modeli::mesemSinifMetni(siniflar), QStringLiteral("siniflar"), AppTheme::yazi(13.5, 600),
          ortak::TemaRengi::yazi);
    if (!durum_.ogretmenler().isEmpty())
        satir(durum_.ogretmenler(), QStringLiteral("ogretmenler"), AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi);
    satir(durum_.tarihSatiri(), QStringLiteral("tarih"), AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi);
    ust->addLayout(metinler, 1);
    kart->duzen()->addLayout(ust);
    auto *sayilar = new QHBoxLayout;
    sayilar->setSpacing(8);
    // Builds one tinted number box and returns the label of its number. The labels for present and
    // absent are kept for sayaclariGuncelle; the total does not depend on the marks and is set
    // once.
    const auto sayiKutusu = [&](const QString &baslik, const QColor &r, const QString &ad) {
        auto *k = new QWidget(kart);
        // HexArgb keeps the transparency, which the default colour name would drop. The rule has
        // no selector and so reaches the child labels too, which is why both are set to
        // transparent below.
        k->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(AppColors::saydam(r, 0.1).name(QColor::HexArgb)));
        auto *kd = new QVBoxLayout(k);
        kd->setContentsMargins(10, 6, 10, 6);
        kd->setSpacing(0);
        QLabel *sayi = ortak::duzEtiket(QString(), AppTheme::yazi(20, 800), k);
        ortak::tonRengiVer(sayi, r);
        sayi->setObjectName(ad);
        sayi->setStyleSheet(QStringLiteral("background: transparent;"));
        kd->addWidget(sayi);
        QLabel *b = ortak::duzEtiket(baslik, AppTheme::yazi(12, 600), k);
        ortak::tonRengiVer(b, r);
        b->setStyleSheet(QStringLiteral("background: transparent;"));
        kd->addWidget(b);
        sayilar->addWidget(k, 1);
        return sayi;
    };
    sayiKutusu(QStringLiteral("Öğrenci"), mavi, QStringLiteral("ogrenci_sayisi"))->setText(QString::number(durum_.ogrenciSayisi()));
    varSayisi_ = sayiKutusu(QStringLiteral("Var"), renk(mesem_renk::yesil), QStringLiteral("var_sayisi"));
    yokSayisi_ = sayiKutusu(QStringLiteral("Yok"), renk(mesem_renk::kirmizi), QStringLiteral("yok_sayisi"));
    kart->duzen()->addLayout(sayilar);
    const MesemYoklamaDurumu::KayitSatiri k = durum_.kayitSatiri();
    // Green is reserved for the state tam; any other state is amber. The icon is chosen
    // separately: a clock for alinmadi, otherwise a tick, so a tick can also appear in amber.
    const QColor kayitRengi = k.durum == MesemYoklamaDurumu::KayitSatiri::Durum::tam ? renk(mesem_renk::yesil) : kehribar;
    auto *kayit = new QHBoxLayout;
    auto *simge = new QLabel(kart);
    simge->setPixmap(ortak::ikonResmi(k.durum == MesemYoklamaDurumu::KayitSatiri::Durum::alinmadi ? Ikon::saat : Ikon::onay,
                                      16, kayitRengi));
    kayit->addWidget(simge, 0, Qt::AlignTop);
    QLabel *kayitMetni = ortak::etiket(k.metin, AppTheme::yazi(12.5, 600),
                                       k.durum == MesemYoklamaDurumu::KayitSatiri::Durum::alinmadi
                                           ? AppColors::onTint(kart, kehribar)
                                           : AppColors::secondaryText(kart),
                                       kart);
    kayitMetni->setObjectName(QStringLiteral("kayit"));
    kayitMetni->setWordWrap(true);
    kayit->addWidget(kayitMetni, 1);
    kart->duzen()->addLayout(kayit);
    d->addWidget(kart);

    // The notice.
    switch (durum_.uyari()) {
    // A past sheet that the user may only read. The three cases exclude one another, so at most
    // one box or line named "uyari" is added.
    case MesemYoklamaDurumu::Uyari::saltOkunur: {
        auto *b = new BilgiKutusu(QStringLiteral("Geçmiş günlerin yoklamasını yalnız idareci düzeltebilir."), kehribar,
                                  Ikon::bilgi, sutun);
        b->setObjectName(QStringLiteral("uyari"));
        d->addWidget(b);
        break;
    }
    case MesemYoklamaDurumu::Uyari::bugun: {
        QLabel *l = ortak::etiket(QStringLiteral("Herkes \"var\" sayılır. Derse gelmeyen öğrenciye dokunun; yeniden dokununca "
                                                 "\"var\" olur."),
                                  AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, sutun);
        l->setObjectName(QStringLiteral("uyari"));
        l->setWordWrap(true);
        d->addWidget(l);
        break;
    }
    case MesemYoklamaDurumu::Uyari::gecmis: {
        auto *b = new BilgiKutusu(durum_.gecmisMetni(), kehribar, Ikon::saat, sutun);
        b->setObjectName(QStringLiteral("uyari"));
        d->addWidget(b);
        break;
    }
    }
    // Independent of the notice above, so both can stand on the page at once.
    if (durum_.eskiKayit()) {
        auto *b = new BilgiKutusu(QStringLiteral("Bu ders artık programda yok; eski kayıt gösteriliyor."), kehribar,
                                  Ikon::bilgi, sutun);
        b->setObjectName(QStringLiteral("eski_kayit"));
        d->addWidget(b);
    }

    // The groups.
    const auto &profil = OturumKapsami::oku().profil();
    // Photos need a loaded profile and the school's setting; without a profile the rows are built
    // without them. The value is read once per build and applies to all rows.
    const bool foto = profil && profil->okul.ogrenciFotografi;
    const QList<YoklamaGrubu> gruplar = y.gruplar();
    for (int i = 0; i < gruplar.size(); ++i) {
        const YoklamaGrubu &g = gruplar[i];
        // A single group with a class needs no heading, as the lesson card already names that
        // class. With two or more groups, or for a group without a class, the heading is required
        // to tell whose students follow.
        if (gruplar.size() >= 2 || !g.sinif) {
            auto *baslik = new QWidget(sutun);
            baslik->setObjectName(QStringLiteral("grup_basligi"));
            auto *bd = new QHBoxLayout(baslik);
            bd->setContentsMargins(2, 8, 2, 0);
            QLabel *l = ortak::etiket(MesemYoklamaDurumu::grupBasligi(g), AppTheme::yazi(14, 800), ortak::TemaRengi::yazi,
                                      baslik);
            l->setWordWrap(true);
            bd->addWidget(l, 1);
            auto *cip = new SoftChip(QString(), mavi, std::nullopt, 11, baslik);
            bd->addWidget(cip);
            // The chip is stored with its group's index, because sayaclariGuncelle asks for the
            // groups again and finds the matching one by that index.
            grupCipleri_.append({i, cip});
            d->addWidget(baslik);
        }
        if (g.ogrenciler.isEmpty()) {
            QLabel *l = ortak::etiket(QStringLiteral("Bu sınıfta kayıtlı öğrenci yok."), AppTheme::yazi(13),
                                      ortak::TemaRengi::ikincilYazi, sutun);
            l->setObjectName(QStringLiteral("bos_grup"));
            d->addWidget(l);
            continue;
        }
        for (const Ogrenci &o : g.ogrenciler) {
            // True when a student is listed under a class whose ogrencisi rule no longer accepts
            // them; the row then words its second line differently. A group without a class never
            // sets it.
            const bool disarida = g.sinif && !g.sinif->sinif.ogrencisi(o);
            auto *r = new mesem_yoklama_ekrani::OgrenciSatiri(o, durum_.yokMu(o.id), foto, disarida, sutun);
            // Copied for the connection, since the groups are local to this method and the tap
            // comes later.
            const QString id = o.id;
            connect(r, &mesem_yoklama_ekrani::OgrenciSatiri::dokunuldu, this, [this, id] { degistir(id); });
            d->addWidget(r);
        }
    }
}

// Updates counters, chips, rows and buttons in place, without building the list again, so running
// row animations continue. It follows each tap, each change of the busy state and each rebuild.
void MesemYoklamaEkrani::sayaclariGuncelle()
{
    if (!durum_.yoklama())
        return;
    const int yok = int(durum_.yoklar().size());
    // Present is whoever is not marked: with 24 students and 3 marked, the boxes show 21 and 3.
    if (varSayisi_)
        varSayisi_->setText(QString::number(durum_.ogrenciSayisi() - yok));
    if (yokSayisi_)
        yokSayisi_->setText(QString::number(yok));
    const QList<YoklamaGrubu> gruplar = durum_.yoklama()->gruplar();
    for (const auto &[i, cip] : std::as_const(grupCipleri_)) {
        // The chips can briefly belong to an older list: gonder may take over a new sheet and call
        // mesgulAyarla before insa rebuilds. If that sheet has fewer groups, the index would run
        // past the end.
        if (!cip || i >= gruplar.size())
            continue;
        bool yokVar = false;
        const QString metin = durum_.grupCipi(gruplar[i], &yokVar);
        cip->setMetin(metin, renk(yokVar ? mesem_renk::kirmizi : mesem_renk::mavi));
    }
    for (mesem_yoklama_ekrani::OgrenciSatiri *r : satirlar()) {
        // Passing the state to all rows is cheap, because setYok returns at once where nothing
        // changed.
        r->setYok(durum_.yokMu(r->ogrenci().id));
        r->setDokunulur(durum_.dokunulabilir());
    }
    const MesemYoklamaDurumu::Dugme dg = durum_.kaydetDugmesi();
    kaydet_->setText(dg.metin);
    kaydet_->setMesgul(dg.simge == MesemYoklamaDurumu::Dugme::Simge::ilerleme);
    kaydet_->setEtkin(dg.etkin);
    sil_->setEnabled(!durum_.kaydediliyor());
}

QList<mesem_yoklama_ekrani::OgrenciSatiri *> MesemYoklamaEkrani::satirlar() const
{
    // Read from the layout each time instead of from a separate list, so there is no second list
    // to keep in step with rebuilds.
    return ortak::duzendekiler<mesem_yoklama_ekrani::OgrenciSatiri>(liste_->duzen());
}

QStringList MesemYoklamaEkrani::metinler() const
{
    return mesem_ortak::metinler(liste_->duzen());
}

void MesemYoklamaEkrani::degistir(const QString &id)
{
    // Checked here as well as in the row, because the row's own flag is only as recent as the last
    // sayaclariGuncelle.
    if (!durum_.dokunulabilir())
        return;
    durum_.degistir(id);
    sayaclariGuncelle();
}

void MesemYoklamaEkrani::mesgulAyarla(bool mesgul)
{
    // The state changes first, since the refresh derives the rows, the save button and the delete
    // button from it.
    durum_.kaydediliyorAyarla(mesgul);
    sayaclariGuncelle();
}

// Loads the sheet; sessiz marks a background refresh, which does not redraw before its answer is
// there. Errors are caught inside, so callers that drop the task lose nothing.
QCoro::Task<> MesemYoklamaEkrani::yukle(bool sessiz)
{
    QPointer<MesemYoklamaEkrani> ben(this);
    // Taken before the request and handed to al with the answer, so durum_ can relate the answer
    // to the moment the request began.
    const quint64 istekAni = durum_.yuklemeBasladi(sessiz);
    // Only a normal load without a sheet redraws first. With a sheet on screen the list stays
    // visible until the answer comes.
    if (!sessiz && !durum_.yoklama())
        insa();
    const QString yol = durum_.yol();
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
        const Json cevap = co_await oturum.istek(cagri);
        // After a successful write the page is closing; an answer that arrives late must not bring
        // the sheet back.
        if (!ben || ben->bitti_)
            co_return;
        MesemYoklama yoklama = MesemYoklama::json(cevap);
        // Must come before al, because yoklama is moved away there. The digest describes the sheet
        // as the service sent it, without marks made on this page.
        ben->kayit_.ozuYuklendi(MesemYoklamaDurumu::kayitOzu(yoklama));
        ben->durum_.al(std::move(yoklama), istekAni);
        ben->insa();
    } catch (const std::exception &h) {
        if (ben && !ben->bitti_) {
            ben->durum_.yuklemeBasarisiz(api::hataMetni(h), sessiz);
            ben->insa();
        }
    }
}

QCoro::Task<> MesemYoklamaEkrani::kaydet()
{
    // There is no test for changed marks here: an untouched sheet in which everybody is present
    // may be sent too.
    if (!durum_.yoklama() || !durum_.yazilabilir() || durum_.kaydediliyor())
        co_return;
    // Body and message are taken from durum_ before the request starts, so both describe the same
    // marks.
    const Json govde = durum_.kaydetGovdesi();
    co_await gonder(govde, durum_.kaydedildiMesaji());
}

QCoro::Task<> MesemYoklamaEkrani::sil()
{
    if (!durum_.silinebilir(mesem_ortak::rol()) || durum_.kaydediliyor())
        co_return;
    QPointer<MesemYoklamaEkrani> ben(this);
    const bool evet = co_await ortak::sor(
        this, QStringLiteral("Yoklama kaydını sil"),
        QStringLiteral("Bu dersin yoklaması silinecek ve \"alınmadı\" görünecek. Yok yazılan öğrenciler de kalkar. İşlem "
                       "kayıtlarına yazılır."),
        QStringLiteral("Vazgeç"), QStringLiteral("Sil"), std::nullopt, QColor::fromRgba(mesem_renk::kirmizi));
    // The question may have stayed open for a while, so the busy state is tested again in case a
    // save has started meanwhile.
    if (!evet || !ben || ben->durum_.kaydediliyor())
        co_return;
    const Json govde = ben->durum_.silGovdesi();
    co_await ben->gonder(govde, QStringLiteral("Yoklama kaydı silindi."));
}

// Sends saves and deletions alike: both are a PUT to the same address and differ only in body and
// message. A written result ends the page, another one keeps it open.
QCoro::Task<> MesemYoklamaEkrani::gonder(Json govde, QString mesaj)
{
    QPointer<MesemYoklamaEkrani> ben(this);
    // Set before the first wait. kaydet and sil refuse to start while it is on, so a second tap
    // cannot send a second request.
    mesgulAyarla(true);
    try {
        const ButunKayit::Yazma yazma = [govde](ApiIstemcisi &api) {
            return api.put(QStringLiteral("/v1/mesem/yoklama"), govde);
        };
        const ButunKayit::Sonuc sonuc = co_await ortak::butunKaydiYaz(this, kayit_, yazma);
        // With gitti, or when the page is destroyed or already finished, nothing more may be
        // touched, not even the busy state.
        if (!ben || ben->bitti_ || sonuc.tur == ButunKayit::Sonuc::gitti)
            co_return;
        if (sonuc.tur == ButunKayit::Sonuc::yazildi) {
            ortak::bildir(ben, mesaj);
            ben->bitir();
            co_return;
        }
        // Nothing was written: the marks stay, or the sheet as the service
        // holds it now replaces them.
        if (sonuc.tur == ButunKayit::Sonuc::yenidenYuklendi)
            ben->durum_.al(MesemYoklama::json(sonuc.json), ben->durum_.an());
        // Releases the busy state first, so that insa draws enabled buttons. The rebuild is needed
        // because a replaced sheet may hold other groups and students than the rows on screen.
        ben->mesgulAyarla(false);
        ben->insa();
    } catch (const std::exception &h) {
        if (ben) {
            // A thrown error leaves the sheet and the marks as they are, so the user can try
            // again; refreshing the existing widgets is enough.
            ben->mesgulAyarla(false);
            ortak::bildir(ben, api::hataMetni(h), true);
        }
    }
}

void MesemYoklamaEkrani::bitir()
{
    // The order matters. bitti_ shuts out late load results and, with the changes dropped, keeps
    // the closing page from asking. kaydedildi is emitted before the page closes, so acVeBekle has
    // its result when its wait ends.
    bitti_ = true;
    durum_.degisikligiBirak();
    Q_EMIT kaydedildi();
    mesem_ortak::sayfayiKapat(this);
}

bool MesemYoklamaEkrani::kaydedilmemisVar() const
{
    return durum_.degisti() && !bitti_;
}

// Answers whether the page may close: at once when nothing is unsaved, otherwise by asking. It
// changes nothing itself; dropping the marks is left to the caller.
QCoro::Task<bool> MesemYoklamaEkrani::kapanabilir()
{
    if (!kaydedilmemisVar())
        co_return true;
    co_return co_await ortak::sor(this, QStringLiteral("Yoklama kaydedilmedi"),
                                  QStringLiteral("Yaptığınız işaretler kaydedilmedi. Çıkarsanız kaybolur."),
                                  QStringLiteral("Geri dön"), QStringLiteral("Kaydetmeden çık"));
}

QCoro::Task<> MesemYoklamaEkrani::kapat()
{
    QPointer<MesemYoklamaEkrani> ben(this);
    if (kaydedilmemisVar()) {
        const bool cik = co_await kapanabilir();
        if (!cik || !ben)
            co_return;
        // Dropping the marks first keeps closeEvent from finding unsaved changes and asking the
        // same question again.
        ben->durum_.degisikligiBirak();
    }
    if (ben)
        mesem_ortak::sayfayiKapat(ben);
}

void MesemYoklamaEkrani::closeEvent(QCloseEvent *olay)
{
    if (kaydedilmemisVar()) {
        // A close event must be answered at once, but the question is a coroutine. So the event is
        // refused, and kapat asks and later closes the page itself if the user agrees.
        olay->ignore();
        kapat();
        return;
    }
    QWidget::closeEvent(olay);
}
