/*
 * Lays out the timetable area: a bar of choices and measures, a hint line, and the grid beside the
 * panel of waiting cards. The constructor builds these widgets once and ties them to ekran_;
 * guncelle() reads ekran_->durum() and hands each part what it has to show. Clicks are not acted
 * on here but passed to ekran_, and their outcome becomes visible with the next guncelle(). The
 * detail box differs from the rest: it is made anew when the selected card changes, is placed by
 * hand over the grid, and pushes window notices out of its way.
 */
#include "ekranlar/ders_programi/cizelge_alani.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/ders_cizelgesi.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/ortak.h"
#include "ekranlar/ders_programi/ayrinti_kutusu.h"
#include "ekranlar/ders_programi/bekleyen_paneli.h"
#include "ekranlar/ders_programi/ders_cizelgesi_ekrani.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

using tema_renk::yesil;
using tema_renk::kirmizi;

// The green box of the card in hand.
class TutulanKutusu : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The half pixel puts the 1 wide outline on whole pixels and keeps it inside the widget.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(yesil, 1));
        p.setBrush(AppColors::saydam(yesil, 0.12));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

} // namespace

// The text of the card in hand, held to two lines: past them the second
// line ends in "…" and the whole text is the tooltip, so a long lesson name
// never makes the box higher than the room kept for it.
class IkiSatirlikMetin : public QLabel
{
public:
    // Plain text, so that a "<" in a lesson name is not read as markup.
    explicit IkiSatirlikMetin(QWidget *ebeveyn) : QLabel(ebeveyn)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }

    // Keeps the full text in tam_, as every change of width or font has to shorten from the
    // original and not from an already shortened form.
    void metinVer(const QString &metin)
    {
        tam_ = metin;
        kisalt();
    }
    const QString &metin() const { return tam_; }
    int ikiSatir() const { return 2 * fontMetrics().lineSpacing(); }

protected:
    void resizeEvent(QResizeEvent *olay) override
    {
        QLabel::resizeEvent(olay);
        kisalt();
    }
    // A new font changes where the lines break. The constructor of CizelgeAlani sets the font
    // after making the label, so this path is in use from the start.
    void changeEvent(QEvent *olay) override
    {
        QLabel::changeEvent(olay);
        if (olay->type() == QEvent::FontChange)
            kisalt();
    }

private:
    // Lays the text out as the label would and cuts only if a third line is needed. If the second
    // line starts at character 40, the first 40 characters stay as line one, and all the rest is
    // elided into line two. An explicit line break joins them, so the label cannot wrap them
    // elsewhere.
    void kisalt()
    {
        // A little short of the room, so the label breaks where this did.
        const int genislik = contentsRect().width() - 2;
        QString gorunen = tam_;
        // Before the first layout there may be no width to break at; the full text stands until
        // resizeEvent() comes.
        if (genislik > 0) {
            QTextLayout dizgi(tam_, font());
            QTextOption secenek;
            secenek.setWrapMode(QTextOption::WordWrap);
            dizgi.setTextOption(secenek);
            dizgi.beginLayout();
            int satir = 0, ikinci = 0;
            for (QTextLine l = dizgi.createLine(); l.isValid(); l = dizgi.createLine()) {
                l.setLineWidth(genislik);
                if (++satir == 2)
                    ikinci = l.textStart();
                // The third line settles the matter, so the rest of a long text is not laid out.
                if (satir > 2)
                    break;
            }
            dizgi.endLayout();
            if (satir > 2)
                gorunen = tam_.left(ikinci).trimmed() + QLatin1Char('\n')
                          + fontMetrics().elidedText(tam_.mid(ikinci), Qt::ElideRight, genislik);
        }
        // Only a shortened text gets a tooltip; one that is fully visible would just be repeated.
        setToolTip(gorunen == tam_ ? QString() : duz_metin::ipucu(tam_));
        // setText() makes the label ask for a new layout, which could resize it and lead back
        // here; an unchanged text ends that round.
        if (text() != gorunen)
            setText(gorunen);
    }

    QString tam_;
};

namespace {

// The hint line's room: as high as the plain hint or the box of the card in
// hand needs at its width, whichever needs more, whichever is shown. Taking
// a card or putting it back never moves the grid the user clicks next.
class IpucuYeri : public QWidget
{
public:
    // The fixed vertical policy with height for width lets the layout give exactly the height that
    // heightForWidth() finds, with no stretching.
    explicit IpucuYeri(QWidget *ebeveyn) : QWidget(ebeveyn)
    {
        QSizePolicy politika(QSizePolicy::Preferred, QSizePolicy::Fixed);
        politika.setHeightForWidth(true);
        setSizePolicy(politika);
    }
    // The two forms, children of this room.
    void parcalar(QLabel *ipucu, QWidget *kutu, IkiSatirlikMetin *metin, QWidget *vazgec)
    {
        // The parts are made as children of this room and so can be named only after it exists.
        // Until then kutu_ is null, and the height is 0.
        ipucu_ = ipucu;
        kutu_ = kutu;
        metin_ = metin;
        vazgec_ = vazgec;
        updateGeometry();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override
    {
        if (!kutu_)
            return 0;
        // Works from two full lines of text even if the present text is shorter. With margins of 6
        // and 6, a line spacing of 16 and a button 28 high, the box needs 12 + 32 = 44; the room
        // is higher only if the plain hint wraps to more than that.
        const QMargins kenar = kutu_->layout()->contentsMargins();
        const int kutu = kenar.top() + kenar.bottom() + std::max(metin_->ikiSatir(), vazgec_->sizeHint().height());
        return std::max(ipucu_->heightForWidth(genislik), kutu);
    }
    // Asks for no width of its own and takes the height from the present width.
    QSize sizeHint() const override { return QSize(0, heightForWidth(width())); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *olay) override
    {
        QWidget::resizeEvent(olay);
        if (!kutu_)
            return;
        // Both forms fill the same rectangle and guncelle() shows one of them, so switching
        // touches no layout outside this room.
        ipucu_->setGeometry(rect());
        kutu_->setGeometry(rect());
    }

private:
    QLabel *ipucu_ = nullptr;
    QWidget *kutu_ = nullptr;
    IkiSatirlikMetin *metin_ = nullptr;
    QWidget *vazgec_ = nullptr;
};

} // namespace

// Builds the area once, from top to bottom, with its texts still empty; guncelle() fills them. The
// callbacks go through ekran_, which therefore must be alive whenever a control can be used.
CizelgeAlani::CizelgeAlani(DersCizelgesiEkrani *ekran, QWidget *ebeveyn)
    : QWidget(ebeveyn), ekran_(ekran)
{
    setObjectName(QStringLiteral("cizelge_alani"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);

    // The bar.
    auto *cubuk = new QWidget(this);
    auto *akis = new AkisDuzeni(cubuk, 14, 6);
    // The numbers are cast straight to CizelgeGorunumu here and back to int in guncelle(), so they
    // must keep matching the enum's values.
    gorunum_ = new BolumluSecim({{QStringLiteral("Şubeler"), 0}, {QStringLiteral("Öğretmenler"), 1},
                                 {QStringLiteral("Derslikler"), 2}},
                                0, cubuk);
    connect(gorunum_, &BolumluSecim::secildi, this, [this](int g) { ekran_->gorunumSec(CizelgeGorunumu(g)); });
    akis->addWidget(gorunum_);
    kural_ = cizelge_ogeleri::dugme(QString(), DugmeRolu::cerceveli, std::nullopt, cubuk);
    kural_->setObjectName(QStringLiteral("kural"));
    connect(kural_, &QPushButton::clicked, this, [this] { ekran_->ihlalleriGoster(); });
    akis->addWidget(kural_);
    // The order of these labels is the order of olcuDegerleri_, and guncelle() fills them by
    // index.
    for (const QString &etiket : {QStringLiteral("Yerleşen"), QStringLiteral("Öğretmen-gün"),
                                  QStringLiteral("Öğretmen boş saati"), QStringLiteral("Aynı ders aynı gün 2. kez")}) {
        auto *olcu = new QWidget(cubuk);
        auto *od = new QHBoxLayout(olcu);
        od->setContentsMargins(0, 8, 0, 8);
        od->setSpacing(0);
        od->addWidget(ortak::etiket(etiket + QStringLiteral(": "), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, olcu));
        QLabel *deger = ortak::etiket(QString(), AppTheme::yazi(12.5, 700), ortak::TemaRengi::yazi, olcu);
        olcuDegerleri_.append(deger);
        od->addWidget(deger);
        akis->addWidget(olcu);
    }
    // 30 and 42 are cell widths handed to the grid. 0 is no width but the sign for "fit", which is
    // turned into an empty optional on the way out and back into 0 in guncelle().
    yakinlik_ = new BolumluSecim({{QStringLiteral("Sığdır"), 0}, {QStringLiteral("Orta"), 30}, {QStringLiteral("Büyük"), 42}}, 0,
                                 cubuk);
    yakinlik_->dugme(0)->setToolTip(QStringLiteral("Bütün hafta pencereye sığar"));
    connect(yakinlik_, &BolumluSecim::secildi, this,
            [this](int w) { ekran_->yakinlikSec(w == 0 ? std::nullopt : std::optional<double>(w)); });
    akis->addWidget(yakinlik_);
    d->addWidget(cubuk);

    // The hint line: the plain hint, or the box of the card in hand, in one
    // room of its own height.
    auto *yer = new IpucuYeri(this);
    ipucuYeri_ = yer;
    ipucuMetni_ = ortak::etiket(QString(), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, yer);
    ipucuMetni_->setWordWrap(true);
    ipucuMetni_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tutulanKutusu_ = new TutulanKutusu(yer);
    auto *kutu = tutulanKutusu_;
    auto *kd = new QHBoxLayout(kutu);
    kd->setContentsMargins(12, 6, 8, 6);
    auto *el = new QLabel(kutu);
    el->setPixmap(cizelge_ogeleri::ikonResmi(CizelgeIkonu::el, 20, yesil));
    kd->addWidget(el);
    tutulanMetni_ = new IkiSatirlikMetin(kutu);
    tutulanMetni_->setFont(AppTheme::yazi(12.5, 500));
    ortak::tonRengiVer(tutulanMetni_, yesil);
    kd->addWidget(tutulanMetni_, 1);
    vazgec_ = cizelge_ogeleri::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, kutu);
    vazgec_->setObjectName(QStringLiteral("vazgec"));
    connect(vazgec_, &QPushButton::clicked, this, [this] { ekran_->birak(); });
    kd->addWidget(vazgec_);
    // Hidden from the start, as nothing is held until guncelle() says otherwise.
    kutu->hide();
    yer->parcalar(ipucuMetni_, kutu, tutulanMetni_, vazgec_);
    d->addWidget(yer);

    // The grid beside the panel; the detail box lies over the grid.
    auto *satir = new QHBoxLayout;
    satir->setSpacing(10);
    // A widget of its own around the grid, so the detail box can lie over it as a sibling without
    // taking part in the layout.
    cizelgeYeri_ = new QWidget(this);
    auto *cd = new QVBoxLayout(cizelgeYeri_);
    cd->setContentsMargins(0, 0, 0, 0);
    cizelge_ = new DersCizelgesi(cizelgeYeri_);
    cd->addWidget(cizelge_);
    satir->addWidget(cizelgeYeri_, 1);
    // The panel's room: as wide as the wide panel unless the user narrowed
    // it, so that the panel opening or closing by itself (a card removed,
    // the last one placed) never narrows or widens the cells under the
    // pointer. The narrow panel stands at the room's right edge, where the
    // wide one has its control to narrow it.
    panelYeri_ = new QWidget(this);
    auto *pd = new QHBoxLayout(panelYeri_);
    pd->setContentsMargins(0, 0, 0, 0);
    pd->setSpacing(0);
    // The stretch pushes the panel to the right when it is narrower than its room.
    pd->addStretch();
    panel_ = new QStackedWidget(panelYeri_);
    genis_ = new GenisBekleyenPaneli(panel_);
    dar_ = new DarBekleyenPaneli(panel_);
    panel_->addWidget(genis_);
    panel_->addWidget(dar_);
    pd->addWidget(panel_);
    satir->addWidget(panelYeri_);
    d->addLayout(satir, 1);

    connect(genis_, &GenisBekleyenPaneli::daralt, this, [this] { ekran_->panelTercihi(false); });
    connect(dar_, &DarBekleyenPaneli::genislet, this, [this] { ekran_->panelTercihi(true); });
    connect(genis_, &GenisBekleyenPaneli::aramaDegisti, this, [this](const QString &a) { ekran_->aramaDegisti(a); });
    // A second click on the card already in hand puts it back. The test is the one BekleyenListesi
    // uses for its green outline, so an outlined chip is one whose click releases; a card lifted
    // from the grid has a source and does not count.
    connect(genis_, &GenisBekleyenPaneli::tiklandi, this, [this](const BekleyenKart &k) {
        const std::optional<TutulanKart> &t = ekran_->durum().tutulan;
        if (t && !t->kaynak && t->atama == k.atama && t->uzunluk == k.uzunluk)
            ekran_->birak();
        else
            ekran_->al(k.atama, k.uzunluk);
    });
    connect(genis_, &GenisBekleyenPaneli::bolunecek, this,
            [this](const BekleyenKart &k) { ekran_->bekleyenBol(k.atama, k.uzunluk); });
}

// Brings every part in line with the current state. It may be called as often as wanted: the
// grid's input is built anew each time, while the detail box is kept as long as its signature
// stays the same.
void CizelgeAlani::guncelle()
{
    const DersCizelgesiDurumu &d = ekran_->durum();
    // Read and cleared before the early return, so the mark serves one update and cannot leak into
    // a later one.
    const bool kartAlindi = std::exchange(kartAlindi_, false);
    if (!d.belge)
        return;
    const ProgramBelgesi &belge = *d.belge;
    const Okul &okul = belge.okul;
    const bool koyu = AppColors::dark(this);

    gorunum_->setSecili(int(d.gorunum));
    yakinlik_->setSecili(d.yakinlik ? int(*d.yakinlik) : 0);
    // Without a validation result the rule button and the measures keep what they showed before.
    if (d.dogrulama) {
        const qsizetype ihlal = d.dogrulama->ihlaller.size();
        kural_->setText(ihlal == 0 ? QStringLiteral("Kural ihlali yok") : QString::number(ihlal) + QStringLiteral(" kural ihlali"));
        kural_->setIcon(QIcon(ortak::ikonResmi(ihlal == 0 ? Ikon::onay : Ikon::hata, 18, ihlal == 0 ? yesil : kirmizi)));
        const auto deger = [&](const char *a) { return program_olusturma::ozetDegeri(*d.dogrulama, a); };
        // Four values in the order of the constructor's four labels; a new measure must be added
        // in both places. The first one joins two numbers, as in "120/140 saat".
        const QStringList degerler{QString::number(deger("yerlesen_saat")) + QLatin1Char('/') + QString::number(deger("toplam_saat"))
                                       + QStringLiteral(" saat"),
                                   QString::number(deger("ogretmen_gun_toplami")), QString::number(deger("ogretmen_bos_saat")),
                                   QString::number(deger("ayni_gun_ikinci_kart"))};
        for (qsizetype i = 0; i < olcuDegerleri_.size(); ++i)
            olcuDegerleri_[i]->setText(degerler[i]);
    }

    // Null also when the held card's assignment is not in the school; the text then falls back to
    // the id and "(görev)".
    const Atama *tutulan = d.tutulan ? okul.atamalar.bul(d.tutulan->atama) : nullptr;
    if (d.tutulan) {
        const QString kimin = !tutulan || tutulan->gorev() ? QStringLiteral("(görev)")
                                                           : QLatin1Char('(') + cizelge_satirlari::subeKisa(okul, *tutulan) + QLatin1Char(')');
        tutulanMetni_->metinVer(QStringLiteral("Elinizde: ") + (tutulan ? tutulan->ad : d.tutulan->atama) + QLatin1Char(' ') + kimin
                               + QStringLiteral(", ") + QString::number(d.tutulan->uzunluk)
                               + QStringLiteral(" saat. Yeşil hücreye tıklayıp bırakın; kırmızıya tıklarsanız neden konamadığı "
                                                "söylenir. Esc: vazgeç."));
    } else {
        const QString ipucu = okul.subeler.empty() && okul.ogretmenler.empty()
                                  ? QStringLiteral("Program boş. \"Veriler\" kipinde şubeleri, öğretmenleri, dersleri ve ders "
                                                   "atamalarını girin; kartlar sağdaki panele düşer.")
                                  : QStringLiteral("Yerleştirmek için sağdaki panelden ya da çizelgeden bir karta tıklayın. Kartı "
                                                   "bölmek / birleştirmek: kartın ayrıntısında \"Böl\", \"Birleştir\" ya da "
                                                   "paneldeki karta sağ tık. Şube / öğretmen adına tıklayıp kapalı saatleri girin. "
                                                   "× kapalı saat, taralı kart kilitli.");
        // Only a new text can change the room's height, so a repeated update asks for no new
        // layout.
        if (ipucuMetni_->text() != ipucu) {
            ipucuMetni_->setText(ipucu);
            ipucuYeri_->updateGeometry();
        }
    }
    ipucuMetni_->setVisible(!d.tutulan);
    tutulanKutusu_->setVisible(d.tutulan.has_value());

    // The fields left unset switch a feature off: without a row callback the names take no click,
    // and without marks no cell is coloured.
    DersCizelgesiGirdisi g;
    g.gunler = okul.gunler;
    g.saatSayisi = cizelge_satirlari::saatSayisi(okul);
    g.satirlar = cizelge_satirlari::satirlar(belge, d.gorunum, koyu);
    g.vurgulu = cizelge_satirlari::vurgulu(belge, d.secili);
    g.secili = d.secili;
    g.kartaDokun = [this](qsizetype i) { ekran_->kartaDokun(i); };
    // Row names open an editor for sections and teachers only. While a card is held they are off,
    // so that a click near the grid cannot lead away from placing it.
    if (d.gorunum != CizelgeGorunumu::derslikler && !d.tutulan) {
        g.satiraDokun = [this](const QString &id) { ekran_->satiraDokun(id); };
        g.satirIpucu = d.gorunum == CizelgeGorunumu::subeler ? QStringLiteral("Şubenin günlerini düzenle")
                                                             : QStringLiteral("Uygun olmadığı saatleri düzenle");
    }
    if (d.tutulan) {
        g.isaretliSatirlar = cizelge_satirlari::isaretliSatirlar(okul, d.gorunum, d.tutulan->atama);
        // The grid needs just whether a cell suits the card; the rest of the cell's state stays
        // with the screen.
        for (auto it = d.hucreDurumlari.cbegin(); it != d.hucreDurumlari.cend(); ++it)
            g.isaretler.insert(it.key(), it->uygun);
        g.hucreyeDokun = [this](const QString &, const Hucre &h) { ekran_->hucreyeDokun(h); };
        // The cells taking a card lights up are what the user asked for.
        g.hucrelerIstendi = kartAlindi;
    }
    g.hucreGenisligi = d.yakinlik;
    // Width of the name column in pixels: 118 for sections, 165 for teachers, 150 for rooms.
    g.adGenisligi = d.gorunum == CizelgeGorunumu::subeler ? 118 : d.gorunum == CizelgeGorunumu::ogretmenler ? 165 : 150;
    cizelge_->ayarla(std::move(g));

    // Without the user's choice, the wide panel while cards wait or one is
    // held; its room stays either way.
    const QList<BekleyenKart> bekleyenler = d.bekleyenler();
    // Only the panel about to be shown is filled. The other may hold old contents, which is
    // harmless because it is filled before it comes up.
    if (d.genisPanel()) {
        genis_->ayarla(okul, bekleyenler, d.gorunum, d.aramaAnahtari, d.tutulan);
        panel_->setCurrentWidget(genis_);
        // A stacked widget takes the size of its largest page, so without a fixed width it would
        // stay 230 wide with the narrow page showing. The numbers repeat the widths the two panels
        // set for themselves.
        panel_->setFixedWidth(230);
    } else {
        dar_->ayarla(bekleyenler.size());
        panel_->setCurrentWidget(dar_);
        panel_->setFixedWidth(36);
    }
    // The room follows the user's stored choice, not the panel on view: with no choice made and
    // nothing waiting, the 36 wide panel stands in a room still 230 wide.
    panelYeri_->setFixedWidth(d.panelGenis == false ? 36 : 230);

    // The detail box of the selected card, while nothing is held.
    const Yerlesim *secili = d.tutulan ? nullptr : d.seciliYerlesim();
    // The box takes the assignment for granted and reads it without a test, so a placement without
    // one must be dropped here.
    if (secili && !okul.atamalar.bul(secili->atama))
        secili = nullptr;
    QString imza;
    std::optional<qsizetype> ikiz;
    if (secili) {
        ikiz = duzenleme::birlesecekKart(belge, *d.secili);
        const Atama &a = *okul.atamalar.bul(secili->atama);
        // Puts the placement, its rooms and lock, the chance to merge and the distribution into
        // one string. If any of them changes, the box has to be made again, as it cannot refresh
        // itself or its buttons.
        imza = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                   .arg(*d.secili)
                   .arg(secili->atama)
                   .arg(secili->gun)
                   .arg(secili->saat)
                   .arg(secili->uzunluk)
                   .arg(secili->derslikler.join(QLatin1Char(',')))
                   .arg(secili->kilitli)
                   .arg(ikiz.has_value())
                   .arg(duzenleme::dagilimMetni(a.kartlar));
    }
    // Nothing to do if the same card's box stands already, or if nothing is selected and nothing
    // was. Rebuilding at each update would replace the buttons under the pointer.
    if (imza == ayrintiImzasi_ && (ayrinti_ || !secili))
        return;
    ayrintiImzasi_ = imza;
    if (ayrinti_) {
        // deleteLater() and not delete: this update may be running inside a click on one of the
        // box's own buttons, which must live until its handler returns. Hiding it makes it vanish
        // at once all the same.
        ayrinti_->hide();
        ayrinti_->deleteLater();
        ayrinti_ = nullptr;
    }
    if (!secili)
        return;
    // The callbacks keep this index by value. It is part of the signature, so selecting another
    // card makes a box with new callbacks.
    const qsizetype i = *d.secili;
    AyrintiEylemleri e;
    e.kapat = [this] { ekran_->seciliKapat(); };
    e.tasi = [this, i, atama = secili->atama, uzunluk = secili->uzunluk] { ekran_->al(atama, uzunluk, i); };
    e.kaldir = [this, i] { ekran_->kaldir(i); };
    e.kilit = [this, i] { ekran_->kilit(i); };
    // The optional callbacks stay empty where they do not apply, and the box then has no such
    // button: a one-hour card cannot be split, and merging needs a twin.
    if (secili->uzunluk >= 2)
        e.bol = [this, i] { ekran_->bol(i); };
    if (ikiz)
        e.birlestir = [this, i] { ekran_->birlestir(i); };
    ayrinti_ = new AyrintiKutusu(okul, *secili, cizelge_satirlari::zaman(okul, *secili), std::move(e), cizelgeYeri_);
    // A child added to a visible parent stays hidden until shown. This has to come before
    // ayrintiYerlestir(), whose last step skips a box that is not visible.
    ayrinti_->show();
    ayrinti_->raise();
    ayrintiYerlestir();
}

// Places the box at the lower left of the grid. In a space 600 wide and 500 high, a box needing
// 200 gets min(460, 584) = 460 by 200 at x 8 and y 292; its frame ends at 492, and the card inside
// the shadow at 484, which is 16 above the edge.
void CizelgeAlani::ayrintiYerlestir()
{
    if (!ayrinti_)
        return;
    // As wide as it may be, so its buttons stand in one row; as high as its
    // content needs at that width.
    const int genislik = std::min(ayrinti_->maximumWidth(), cizelgeYeri_->width() - 16);
    const int yukseklik = ayrinti_->hasHeightForWidth() ? ayrinti_->heightForWidth(genislik) : ayrinti_->sizeHint().height();
    // Never higher than the grid's space, even if the text would need more.
    const QSize boyut(genislik, std::min(yukseklik, cizelgeYeri_->height()));
    // 16 from the grid's left and lower edges; the box's own shadow margin is 8.
    ayrinti_->setGeometry(16 - 8, cizelgeYeri_->height() - boyut.height() - 16 + 8, boyut.width(), boyut.height());
    bildirimiAyir();
}

// Lifts a visible notice that touches the card or comes within 8 pixels of it. With the card's top
// at 300, a notice 40 high moves to 300 - 12 - 40 = 248. The gap of 12 is wider than the 8 tested,
// so it is not moved again next time. Near the window's top it stops at 12.
void CizelgeAlani::bildirimiAyir()
{
    if (!ayrinti_ || !ayrinti_->isVisible())
        return;
    QWidget *pencere = window();
    // Taken in the window's coordinates, because the notice's geometry is given in those.
    const QRect kutu(ayrinti_->mapTo(pencere, ayrinti_->kart().topLeft()), ayrinti_->kart().size());
    // The notice's own name; it is a child of the window.
    for (QWidget *b : pencere->findChildren<QWidget *>(QStringLiteral("ortak_bildirim"), Qt::FindDirectChildrenOnly)) {
        if (b->isVisible() && b->geometry().adjusted(-8, -8, 8, 8).intersects(kutu))
            b->move(b->x(), std::max(12, kutu.top() - 12 - b->height()));
    }
}

// The box is in no layout, so nothing else would move it when the area changes size.
void CizelgeAlani::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    ayrintiYerlestir();
}

QStringList CizelgeAlani::olculer() const
{
    QStringList metinler;
    for (const QLabel *l : olcuDegerleri_)
        metinler.append(l->text());
    return metinler;
}

// isVisibleTo() looks at the box's own hidden state, so the answer holds even before the window is
// shown. For a held card it gives the full text, not the shortened one.
QString CizelgeAlani::ipucuMetni() const
{
    return tutulanKutusu_->isVisibleTo(this) ? tutulanMetni_->metin() : ipucuMetni_->text();
}

AyrintiKutusu *CizelgeAlani::ayrintiKutusu() const
{
    return ayrinti_;
}

bool CizelgeAlani::genisPanelGorunur() const
{
    return panel_->currentWidget() == genis_;
}
