/*
 * Shows one week of lessons as tappable cells and runs the draft, save and discard cycle around
 * it. The week view keeps the days, lessons and row count from the last ayarla() and rebuilds its
 * widgets from them, as a table or as folding day cards depending on its width. The editor owns
 * that view and feeds it the subclass's draft through guncelle(); a tap comes back through a
 * callback to hucreDuzenle(). Saving is a coroutine that ends by rebuilding the draft from the
 * answer or by leaving it unsaved. The dialog frame supplies title, error line and buttons around
 * a subclass's form.
 */
#include "ekranlar/mesem/mesem_hafta_cizelgesi.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/mesem/mesem_ortak.h"
#include "ekranlar/mesem/mesem_program_parcalari.h"
#include "ekranlar/mesem/mesem_yoklama_ekrani.h"
#include "theme/app_theme.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using mesem_renk::renk;

namespace {

// Used for both the corner widget and the hour labels of tablo(), so the first column keeps one
// width and the day columns share what is left.
constexpr int saatSutunu = 64;

QString dersAdi(int saat)
{
    return QString::number(saat) + QStringLiteral(". ders");
}

// A cell of the table: the lesson names over the classes or teachers, or a
// small plus sign when empty.
class HaftaHucresi : public QAbstractButton
{
public:
    HaftaHucresi(mesem_program::HucreMetni metin, bool dolu, QWidget *ebeveyn)
        : QAbstractButton(ebeveyn), metin_(std::move(metin)), dolu_(dolu)
    {
        // The constructor reads metin_ from here on, not the parameter, whose content has been
        // moved out.
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(50);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The text is painted by hand and never set as the button's own, so the accessible name
        // has to carry it. The tooltip gives the full wording, which kirp() may have shortened in
        // the cell.
        setAccessibleName(dolu ? metin_.ust + QLatin1Char(' ') + metin_.alt : QStringLiteral("Boş"));
        if (dolu)
            setToolTip(duz_metin::ipucu(metin_.alt.isEmpty() ? metin_.ust : metin_.ust + QLatin1Char('\n') + metin_.alt));
    }

    // The height follows the text wrapped at the cell's current width. The 10 is the 5 pixel inset
    // that paintEvent() leaves above and below. With line spacings of 17 and 15, one line each
    // gives 10 + 17 + 15 = 42, raised to 50; a name on two lines gives 10 + 34 + 15 = 59.
    QSize sizeHint() const override
    {
        if (!dolu_)
            return {112, 50};
        // Both fonts have to match those in paintEvent(), or the height reserved here no longer
        // fits the lines drawn there.
        const QFontMetrics ust(AppTheme::yazi(12.5, 700));
        const QFontMetrics alt(AppTheme::yazi(11.5));
        int h = 10 + std::min(2, satirlar(ust, metin_.ust)) * ust.lineSpacing();
        if (!metin_.alt.isEmpty())
            h += std::min(2, satirlar(alt, metin_.alt)) * alt.lineSpacing();
        return {112, std::max(50, h)};
    }

protected:
    // Paints from the back forward: the tint of a filled cell, the hover tint, the separator, then
    // the text. Another order would lay a tint over the text.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const bool koyu = AppColors::dark(this);
        const TemaRenkleri r = AppTheme::renkler(koyu);
        const QColor mavi = renk(mesem_renk::mavi);
        if (dolu_)
            p.fillRect(rect(), AppColors::saydam(mavi, koyu ? 0.16 : 0.08));
        if (underMouse())
            p.fillRect(rect(), AppColors::saydam(r.vurguYazi, 0.05));
        // A cell draws its left edge and no other, so two neighbours are parted by one line
        // instead of two.
        p.setPen(QPen(r.inceKenar, 1));
        p.drawLine(0, 0, 0, height());
        const QRect ic = rect().adjusted(6, 5, -6, -5);
        if (!dolu_) {
            p.setPen(AppColors::saydam(r.ikincilYazi, 0.5));
            p.setFont(AppTheme::yazi(18, 400));
            p.drawText(rect(), Qt::AlignCenter, QStringLiteral("+"));
            return;
        }
        const QFont ust = AppTheme::yazi(12.5, 700);
        const QFont alt = AppTheme::yazi(11.5);
        const int ustH = std::min(2, satirlar(QFontMetrics(ust), metin_.ust)) * QFontMetrics(ust).lineSpacing();
        const int altH = metin_.alt.isEmpty() ? 0 : std::min(2, satirlar(QFontMetrics(alt), metin_.alt)) * QFontMetrics(alt).lineSpacing();
        // Centres the two text blocks as one. In a cell 60 high the inner height is 50; blocks of
        // 17 and 15 leave 18, so y is 5 + 9 = 14. When the text is taller than the cell, the 0
        // keeps its start at the top inset instead of above it.
        int y = ic.top() + std::max(0, (ic.height() - ustH - altH) / 2);
        p.setFont(ust);
        p.setPen(r.yazi);
        p.drawText(QRect(ic.left(), y, ic.width(), ustH), Qt::AlignHCenter | Qt::TextWordWrap, kirp(QFontMetrics(ust), metin_.ust));
        y += ustH;
        if (altH > 0) {
            p.setFont(alt);
            p.setPen(r.ikincilYazi);
            p.drawText(QRect(ic.left(), y, ic.width(), altH), Qt::AlignHCenter | Qt::TextWordWrap,
                       kirp(QFontMetrics(alt), metin_.alt));
        }
    }

private:
    // The 12 is the 6 pixel inset on either side in paintEvent(): a cell 112 wide wraps its text
    // at 100. The floor of 40 keeps the measurement usable while the widget is still very narrow.
    int genislik() const { return std::max(40, width() - 12); }
    int satirlar(const QFontMetrics &fm, const QString &s) const
    {
        // Derives the line count from the wrapped height: 34 pixels at a spacing of 17 make 2
        // lines. An empty text still counts as one line.
        return std::max(1, fm.boundingRect(QRect(0, 0, genislik(), 1000), Qt::TextWordWrap, s).height() / fm.lineSpacing());
    }
    // At most two lines, the rest cut with an ellipsis.
    QString kirp(const QFontMetrics &fm, const QString &s) const
    {
        if (satirlar(fm, s) <= 2)
            return s;
        QString kisa = s;
        // The ellipsis is measured together with the text, so adding it cannot push the result
        // onto a third line. Stopping at one character ends the loop even when the width is too
        // small for two lines.
        while (kisa.size() > 1 && satirlar(fm, kisa + QStringLiteral("…")) > 2)
            kisa.chop(1);
        return kisa + QStringLiteral("…");
    }

    mesem_program::HucreMetni metin_;
    bool dolu_;
};

// An hour of a day card: the hour badge, the lesson or "Boş", and a plus or
// a pencil.
class HaftaSatiri : public QAbstractButton
{
public:
    // A null `metin` stands for an empty hour. The pointer is read during construction and not
    // kept, so the caller may pass the address of a local.
    HaftaSatiri(int saat, const mesem_program::HucreMetni *metin, QWidget *ebeveyn)
        : QAbstractButton(ebeveyn)
    {
        setCursor(Qt::PointingHandCursor);
        auto *d = new QHBoxLayout(this);
        d->setContentsMargins(8, 4, 8, 4);
        d->setSpacing(10);
        d->addWidget(new MesemSaatRozeti(saat, renk(metin ? mesem_renk::mavi : mesem_renk::gri), 38, this));
        auto *metinler = new QVBoxLayout;
        metinler->setSpacing(0);
        QLabel *baslik = metin ? ortak::etiket(metin->ust, AppTheme::yazi(13.5, 700), ortak::TemaRengi::yazi, this)
                               : ortak::etiket(QStringLiteral("Boş"), AppTheme::yazi(13.5, 500), ortak::TemaRengi::ikincilYazi, this);
        baslik->setObjectName(QStringLiteral("baslik"));
        metinler->addWidget(baslik);
        if (metin && !metin->alt.isEmpty()) {
            QLabel *alt = ortak::etiket(metin->alt, AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, this);
            alt->setObjectName(QStringLiteral("alt"));
            alt->setWordWrap(true);
            metinler->addWidget(alt);
        }
        d->addLayout(metinler, 1);
        auto *ikon = new QLabel(this);
        // The function captures a flag instead of `metin`, because the text it points to need not
        // outlive the constructor.
        ortak::temaResmiVer(ikon, [ikon, degistir = metin != nullptr] {
            return degistir ? ortak::ikonResmi(Ikon::degistir, 20, AppColors::secondaryText(ikon))
                            : cizelge_ogeleri::ikonResmi(CizelgeIkonu::ekle, 20, AppColors::secondaryText(ikon));
        });
        d->addWidget(ikon);
        setAccessibleName(dersAdi(saat) + QStringLiteral(": ") + (metin ? metin->ust : QStringLiteral("Boş")));
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    // The badge, labels and icon are child widgets that draw themselves; the button adds nothing
    // but the hover tint beneath them.
    void paintEvent(QPaintEvent *) override
    {
        if (!underMouse())
            return;
        QPainter p(this);
        p.fillRect(rect(), AppColors::saydam(AppColors::accentText(this), 0.05));
    }
};

} // namespace

MesemHaftaCizelgesi::MesemHaftaCizelgesi(bool siniflar, Dokunus dokununca, QWidget *ebeveyn)
    : QWidget(ebeveyn), siniflar_(siniflar), dokununca_(std::move(dokununca)), duzen_(new QVBoxLayout(this))
{
    // Nothing is shown yet: the layout stays empty until ayarla() brings a week.
    setObjectName(QStringLiteral("hafta_cizelgesi"));
    duzen_->setContentsMargins(0, 0, 0, 0);
}

// Takes a complete new week and rebuilds. The cells come before the row count, which is worked out
// from the given number of hours and the cells together.
void MesemHaftaCizelgesi::ayarla(const QList<int> &gunler, const QList<MesemProgramDersi> &dersler, int saatSayisi)
{
    gunler_ = gunler;
    hucreler_ = mesem_program::hucreler(gunler, dersler);
    satirSayisi_ = mesem_program::satirSayisi(saatSayisi, hucreler_);
    kur();
}

mesem_program::HucreMetni MesemHaftaCizelgesi::metin(int gun, int saat) const
{
    const QList<MesemProgramDersi> *l = hucreler_.bul({gun, saat});
    return l ? mesem_program::hucreMetni(*l, siniflar_) : mesem_program::HucreMetni{};
}

// The state is stored by day number, not by card, so it can be set while the table is showing and
// takes effect when the day cards are next built.
void MesemHaftaCizelgesi::setAcik(int gun, bool acik)
{
    acik_[gun] = acik;
    kur();
}

void MesemHaftaCizelgesi::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    // A resize rebuilds when the width calls for the other form, not on each pixel. Without rows
    // the notice is shown, which looks the same in both forms, so there is nothing to switch.
    if (satirSayisi_ > 0 && mesem_program::tabloMu(width(), int(gunler_.size())) != tablo_)
        kur();
}

// Replaces the whole content. The old widgets leave the layout and icerik_ is cleared before
// anything new is made, so hucre() and gunKarti() do not search discarded content. The chosen form
// is recorded even for an empty week, because resizeEvent() compares with it.
void MesemHaftaCizelgesi::kur()
{
    ortak::duzeniBosalt(duzen_);
    icerik_ = nullptr;
    tablo_ = mesem_program::tabloMu(width(), int(gunler_.size()));
    if (satirSayisi_ == 0) {
        auto *b = new BilgiKutusu(QStringLiteral("Programda ders yok."), renk(mesem_renk::mavi), Ikon::bilgi, this);
        b->setObjectName(QStringLiteral("bos"));
        icerik_ = b;
    } else {
        icerik_ = tablo_ ? tablo() : liste();
    }
    duzen_->addWidget(icerik_);
}

// Row 0 holds the day names and column 0 the hours. A day's column comes from its position in
// gunler_, while callbacks and object names use the day number: with days 1 and 3, day 3 stands in
// column 2 and its second hour is named hucre_3_2.
QWidget *MesemHaftaCizelgesi::tablo()
{
    auto *kart = new Kart(this, 14, 0);
    kart->setObjectName(QStringLiteral("tablo"));
    auto *izgara = new QGridLayout;
    izgara->setSpacing(0);
    izgara->setContentsMargins(0, 0, 0, 0);
    auto *kose = new QWidget(kart);
    kose->setFixedSize(saatSutunu, 40);
    izgara->addWidget(kose, 0, 0);
    for (int i = 0; i < gunler_.size(); ++i) {
        QLabel *l = ortak::etiket(mesem_modeli::gunAdi(gunler_[i]), AppTheme::yazi(13, 800), ortak::TemaRengi::yazi, kart);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedHeight(40);
        l->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::saydam(renk(mesem_renk::mavi), 0.1).name(QColor::HexArgb)));
        izgara->addWidget(l, 0, i + 1);
        // Day columns stretch equally; column 0 gets no stretch and stays at the fixed hour width.
        izgara->setColumnStretch(i + 1, 1);
    }
    // Hours count from 1, so an hour's number is also its grid row, below the headings in row 0.
    for (int h = 1; h <= satirSayisi_; ++h) {
        QLabel *l = ortak::etiket(dersAdi(h), AppTheme::yazi(12.5, 700), ortak::TemaRengi::ikincilYazi, kart);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedWidth(saatSutunu);
        izgara->addWidget(l, h, 0);
        for (int i = 0; i < gunler_.size(); ++i) {
            const int gun = gunler_[i];
            // The pointer leads into hucreler_, which the next ayarla() replaces. It is used up
            // while the cell is built, and the click handler captures the day and hour instead.
            const QList<MesemProgramDersi> *dersler = hucreler_.bul({gun, h});
            auto *c = new HaftaHucresi(dersler ? mesem_program::hucreMetni(*dersler, siniflar_) : mesem_program::HucreMetni{},
                                       dersler != nullptr, kart);
            c->setObjectName(QStringLiteral("hucre_%1_%2").arg(gun).arg(h));
            connect(c, &QAbstractButton::clicked, this, [this, gun, h] { dokununca_(gun, h); });
            izgara->addWidget(c, h, i + 1);
        }
    }
    kart->duzen()->addLayout(izgara);
    return kart;
}

// Builds one card per day, with hour rows inside those that are open. The filled hours are counted
// for closed cards as well, since the subtitle shows either way.
QWidget *MesemHaftaCizelgesi::liste()
{
    auto *kutu = new QWidget(this);
    kutu->setObjectName(QStringLiteral("liste"));
    auto *d = new QVBoxLayout(kutu);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);
    for (const int gun : std::as_const(gunler_)) {
        auto *kart = new TiklanirKart(kutu, 14);
        kart->setObjectName(QStringLiteral("gun_%1").arg(gun));
        // Counts filled hours, not entries: lessons in hours 1, 2 and 4 give "3 ders saati", even
        // if hour 2 holds two entries at once.
        int dolu = 0;
        for (int h = 1; h <= satirSayisi_; ++h)
            dolu += hucreler_.contains({gun, h}) ? 1 : 0;
        const bool acik = acik_.value(gun, false);
        QLabel *baslik = ortak::etiket(mesem_modeli::gunAdi(gun), AppTheme::yazi(14.5, 800), ortak::TemaRengi::yazi, kart);
        kart->duzen()->addWidget(baslik);
        QLabel *alt = ortak::etiket(dolu == 0 ? QStringLiteral("Ders yok") : QStringLiteral("%1 ders saati").arg(dolu),
                                    AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, kart);
        alt->setObjectName(QStringLiteral("alt"));
        kart->duzen()->addWidget(alt);
        // Reads the open state at the time of the click, so the handler does not depend on the
        // value this card was built with.
        connect(kart, &TiklanirKart::tiklandi, this, [this, gun] { setAcik(gun, !acik_.value(gun, false)); });
        if (acik) {
            for (int h = 1; h <= satirSayisi_; ++h) {
                const QList<MesemProgramDersi> *dersler = hucreler_.bul({gun, h});
                const mesem_program::HucreMetni m = dersler ? mesem_program::hucreMetni(*dersler, siniflar_)
                                                            : mesem_program::HucreMetni{};
                // m lives for one turn of the loop, which is enough because the row copies what it
                // needs while it is constructed.
                auto *s = new HaftaSatiri(h, dersler ? &m : nullptr, kart);
                s->setObjectName(QStringLiteral("hucre_%1_%2").arg(gun).arg(h));
                connect(s, &QAbstractButton::clicked, this, [this, gun, h] { dokununca_(gun, h); });
                kart->duzen()->addWidget(s);
            }
        }
        d->addWidget(kart);
    }
    return kutu;
}

// Finds the widget by the object name that tablo() and liste() both assign, so the two must keep
// the same pattern. Gives null before the first build, for an hour outside the rows, and for a day
// whose card is folded, as its rows do not exist then.
QWidget *MesemHaftaCizelgesi::hucre(int gun, int saat) const
{
    return icerik_ ? icerik_->findChild<QWidget *>(QStringLiteral("hucre_%1_%2").arg(gun).arg(saat)) : nullptr;
}

// Gives null while the table is showing, since no day cards are built for it.
QWidget *MesemHaftaCizelgesi::gunKarti(int gun) const
{
    return icerik_ ? icerik_->findChild<QWidget *>(QStringLiteral("gun_%1").arg(gun)) : nullptr;
}

// ---- HaftaDersPenceresi

HaftaDersPenceresi::HaftaDersPenceresi(const QString &ad, QWidget *ebeveyn) : QDialog(ebeveyn)
{
    setObjectName(ad);
    setMinimumWidth(540);
    // Title, body, error line and buttons are appended to this layout in the order of the calls,
    // so baslikKoy() has to run before govdeKur().
    dis_ = new QVBoxLayout(this);
    dis_->setContentsMargins(24, 22, 24, 18);
    dis_->setSpacing(10);
}

void HaftaDersPenceresi::baslikKoy(const QString &baslik)
{
    setWindowTitle(baslik);
    dis_->addWidget(mesem_ortak::yazi(baslik, AppTheme::yazi(18, 700), ortak::TemaRengi::yazi, this, QStringLiteral("baslik")));
}

// Creates hata_, which hataGoster() uses without a check. The scroll area becomes the owner of
// `govde` and takes the spare height, so a long form scrolls while the error line and buttons stay
// in view.
void HaftaDersPenceresi::govdeKur(QWidget *govde, bool doluydu)
{
    auto *kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(govde);
    dis_->addWidget(kaydirma, 1);
    hata_ = ortak::etiket(QString(), AppTheme::yazi(13, 700), renk(mesem_renk::kirmizi), this);
    hata_->setObjectName(QStringLiteral("hata"));
    hata_->setWordWrap(true);
    hata_->hide();
    dis_->addWidget(hata_);
    auto *dugmeler = new QHBoxLayout;
    if (doluydu) {
        auto *kaldirDugmesi = cizelge_ogeleri::dugme(QStringLiteral("Dersi kaldır"), DugmeRolu::metin, std::nullopt, this);
        ortak::rolVer(kaldirDugmesi, DugmeRolu::metin, renk(mesem_renk::kirmizi));
        kaldirDugmesi->setObjectName(QStringLiteral("kaldir"));
        // kaldir() and tamam() are virtual and called through lambdas at click time, when the
        // subclass is fully constructed. "Vazgeç" needs no hook and rejects the dialog directly.
        connect(kaldirDugmesi, &QPushButton::clicked, this, [this] { kaldir(); });
        dugmeler->addWidget(kaldirDugmesi);
    }
    dugmeler->addStretch();
    auto *vazgec = cizelge_ogeleri::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    dugmeler->addWidget(vazgec);
    auto *tamamDugmesi = cizelge_ogeleri::dugme(QStringLiteral("Tamam"), DugmeRolu::birincil, std::nullopt, this);
    tamamDugmesi->setObjectName(QStringLiteral("tamam"));
    connect(tamamDugmesi, &QPushButton::clicked, this, [this] { tamam(); });
    dugmeler->addWidget(tamamDugmesi);
    dis_->addLayout(dugmeler);
}

// No value clears the line and hides it, which gives its space back to the form.
void HaftaDersPenceresi::hataGoster(const std::optional<QString> &hata)
{
    hata_->setText(hata.value_or(QString()));
    hata_->setVisible(hata.has_value());
}

// ---- HaftaDuzenleyici

HaftaDuzenleyici::HaftaDuzenleyici(MesemProgrami program, const QString &ad, double adAgirligi, const QString &yardim,
                                   bool siniflar, QWidget *ustSatir, QString kayitAdi, Kaydedildi kaydedildi,
                                   DegistiBildir degistiBildir, QWidget *ebeveyn)
    : QWidget(ebeveyn), program_(std::move(program)), kaydedildi_(std::move(kaydedildi)),
      degistiBildir_(std::move(degistiBildir)),
      haftaKaydi_(std::move(kayitAdi), QStringLiteral("/v1/mesem/program"),
                  [this](const Json &okunan) { return kayitOzu(MesemProgrami::json(okunan)); })
{
    // The draft is not built here, because taslakKur() and kayitOzu() belong to the subclass and
    // cannot be called while this base is under construction. Head line and grid stay blank until
    // programdanKur() and guncelle() have run.
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(10);
    if (ustSatir) {
        ustSatir->setParent(this);
        d->addWidget(ustSatir);
    }
    auto *bas = new QHBoxLayout;
    auto *sol = new QVBoxLayout;
    sol->setSpacing(2);
    sol->addWidget(mesem_ortak::yazi(ad, AppTheme::yazi(17, int(adAgirligi)), ortak::TemaRengi::yazi, this,
                                     QStringLiteral("ad")));
    durum_ = mesem_ortak::yazi(QString(), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, this, QStringLiteral("durum"));
    sol->addWidget(durum_);
    bas->addLayout(sol, 1);
    vazgec_ = cizelge_ogeleri::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, this);
    vazgec_->setObjectName(QStringLiteral("vazgec"));
    connect(vazgec_, &QPushButton::clicked, this, [this] { vazgec(); });
    bas->addWidget(vazgec_);
    kaydet_ = new MesgulDugme(QStringLiteral("Kaydet"), DugmeRolu::birincil, Ikon::onay, this);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
    bas->addWidget(kaydet_);
    d->addLayout(bas);
    d->addWidget(mesem_ortak::yazi(yardim, AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, this));
    // The grid reports a tap by day and hour and changes nothing itself; hucreDuzenle() decides
    // what happens to the draft.
    cizelge_ = new MesemHaftaCizelgesi(siniflar, [this](int gun, int saat) { hucreDuzenle(gun, saat); }, this);
    d->addWidget(cizelge_);
}

QPushButton *HaftaDuzenleyici::kaydetDugmesi() const
{
    return kaydet_;
}

QString HaftaDuzenleyici::durumSatiri() const
{
    return durum_->text();
}

// Brings every visible part in line with the draft and the two flags, so it must follow any change
// to them. Twelve filled cells in an unsaved draft read "12 ders saati · kaydedilmedi".
void HaftaDuzenleyici::guncelle()
{
    const int n = hucreSayisi();
    durum_->setText(n == 0 ? QStringLiteral("Programda dersi yok")
                           : QString::number(n) + QStringLiteral(" ders saati")
                                 + (degisti_ ? QStringLiteral(" · kaydedilmedi") : QString()));
    durum_->setFont(AppTheme::yazi(12.5, degisti_ ? 700 : 400));
    durum_->setStyleSheet(degisti_ ? QStringLiteral("color: %1;").arg(AppColors::onTint(this, renk(mesem_renk::kehribar)).name())
                                   : QString());
    vazgec_->setVisible(degisti_);
    // While a save runs, both buttons are disabled: the draft cannot be discarded under it, nor a
    // second save started.
    vazgec_->setEnabled(!kaydediliyor_);
    kaydet_->setMesgul(kaydediliyor_);
    kaydet_->setEnabled(degisti_ && !kaydediliyor_);
    // Days and hour count come from the programme, the lessons from the draft.
    cizelge_->ayarla(program_.gunler, taslakDersleri(), program_.saatSayisi);
}

// Call it with true after each change to the draft, even if it is already unsaved: the counter
// must move for kaydet() to notice changes made during a save. The listener is told on each call,
// not just when the flag flips.
void HaftaDuzenleyici::degistiYap(bool degisti)
{
    if (degisti)
        ++duzenleme_;
    degisti_ = degisti;
    if (degistiBildir_)
        degistiBildir_(degisti);
    guncelle();
}

// Draft and comparison base are both taken from program_, so they describe the same week. The
// unsaved flag and the display are left to the caller.
void HaftaDuzenleyici::programdanKur()
{
    taslakKur();
    haftaKaydi_.ozuYuklendi(kayitOzu(program_));
}

void HaftaDuzenleyici::programAyarla(const MesemProgrami &program)
{
    // program_ is replaced even when the draft is unsaved, so a later vazgec() lands on the newest
    // week. The grid is redrawn in either case, because its days and hour count come from
    // program_.
    program_ = program;
    // An unsaved draft keeps the week it was built from as the one its save
    // compares with: what came in since is a colleague's change.
    if (!degisti_)
        programdanKur();
    guncelle();
}

void HaftaDuzenleyici::vazgec()
{
    programdanKur();
    degistiYap(false);
}

QCoro::Task<> HaftaDuzenleyici::kaydet()
{
    if (!degisti_ || kaydediliyor_)
        co_return;
    // Asked for before any flag is set, so a refusal leaves the editor as it was.
    const std::optional<std::pair<QString, Json>> istek = kayitIstegi();
    if (!istek)
        co_return;
    // The editor may be destroyed while the coroutine waits, so after the wait its members are
    // reached through this pointer, once it has been checked.
    QPointer<HaftaDuzenleyici> ben(this);
    kaydediliyor_ = true;
    // Remembers the state of the draft being sent. If the counter stands at 7 here and at 8 when
    // the answer comes, one change was made in between and is not part of what was saved.
    const quint64 gonderilen = duzenleme_;
    guncelle();
    try {
        const QString yol = istek->first;
        const Json govde = istek->second;
        // Path and body are captured by value, so the write does not depend on the draft, which
        // may change before it runs.
        const ButunKayit::Yazma yazma = [yol, govde](ApiIstemcisi &api) { return api.put(yol, govde); };
        const ButunKayit::Sonuc sonuc = co_await ortak::butunKaydiYaz(this, haftaKaydi_, yazma);
        if (!ben || sonuc.tur == ButunKayit::Sonuc::gitti)
            co_return;
        ben->kaydediliyor_ = false;
        if (sonuc.tur == ButunKayit::Sonuc::vazgecildi) {
            // Nothing was written; the draft stays as it is.
            ben->guncelle();
            co_return;
        }
        // The save's answer, or the service's copy the user took in place
        // of the draft: either is the whole programme.
        MesemProgrami yeni = MesemProgrami::json(sonuc.json);
        ben->program_ = yeni;
        // The draft survives only if it was written and edited since. If the user took the
        // service's copy, later edits go with the rest of the draft.
        if (sonuc.tur == ButunKayit::Sonuc::yazildi && ben->duzenleme_ != gonderilen) {
            // Cells changed while the save ran: the service holds the week
            // as it was sent, the draft keeps the later changes unsaved.
            ben->haftaKaydi_.ozuYuklendi(ben->kayitOzu(yeni));
            ben->guncelle();
        } else {
            // Nothing newer is left to keep: the draft is rebuilt from the answer and the unsaved
            // mark cleared.
            ben->programdanKur();
            ben->degistiYap(false);
        }
        // Fetched before the callback, which may destroy the editor; that is also why `ben` is
        // tested again before the notice.
        const QString mesaj = ben->kaydedildiMetni();
        ben->kaydedildi_(yeni);
        if (ben && sonuc.tur == ButunKayit::Sonuc::yazildi)
            ortak::bildir(ben, mesaj);
    } catch (const std::exception &h) {
        // A failed request leaves the draft and its unsaved flag alone, so "Kaydet" becomes
        // available again for another try.
        if (ben) {
            ben->kaydediliyor_ = false;
            ben->guncelle();
            ortak::bildir(ben, api::hataMetni(h), true);
        }
    }
}

// Yields true when the editor may be left: at once without unsaved changes, else by the user's
// answer. On a refusal the draft stays untouched.
QCoro::Task<bool> HaftaDuzenleyici::kapanabilir()
{
    if (!degisti_)
        co_return true;
    QPointer<HaftaDuzenleyici> ben(this);
    const bool cik = co_await mesem_program_parcalari::kaydetmedenCikilsinMi(this);
    // Left without saving: the draft goes, so that the editor, which stays
    // in its section, shows the week the service holds and asks no more.
    if (cik && ben)
        ben->vazgec();
    co_return cik;
}
