#include "bilesenler/ogrenci_bulucu_ekrani.h"

#include "bilesenler/cipler.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/hizli_giris.h"
#include "bilesenler/ogrenci_fotosu.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "theme/app_theme.h"

#include <QAbstractListModel>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A match line: the name in bold over the number and the class in plain
// secondary text, the line's mark (a chip, an arrow) at its end, and a thin
// rule between lines.
class OgrenciSonucCizici : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QFont adYazisi() { return AppTheme::yazi(14, 700); }
    static QFont ayrintiYazisi() { return AppTheme::yazi(12); }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {200, 2 * dikeyPay + QFontMetrics(adYazisi()).lineSpacing() + satirArasi
                         + QFontMetrics(ayrintiYazisi()).lineSpacing()};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &secenek, const QModelIndex &oge) const override
    {
        QStyleOptionViewItem zemin = secenek;
        initStyleOption(&zemin, oge);
        zemin.text.clear();
        zemin.icon = QIcon();
        zemin.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
        const QWidget *w = secenek.widget;
        QStyle *stil = w ? w->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &zemin, p, w);

        const TemaRenkleri renkler = AppTheme::renkler(w ? AppColors::dark(w) : false);
        const QRect r = secenek.rect;
        p->save();
        if (oge.row() > 0)
            p->fillRect(QRect(r.left(), r.top(), r.width(), 1), renkler.inceKenar);
        int sag = r.right() - yatayPay;
        const QVariant isaret = oge.data(Qt::DecorationRole);
        if (isaret.canConvert<QPixmap>()) {
            const QPixmap resim = isaret.value<QPixmap>();
            const QSize boyut = resim.deviceIndependentSize().toSize();
            p->drawPixmap(QPoint(sag - boyut.width(), r.center().y() - boyut.height() / 2), resim);
            sag -= boyut.width() + 10;
        }
        const QStringList satirlar = oge.data(Qt::DisplayRole).toString().split(QLatin1Char('\n'));
        const int en = std::max(0, sag - r.left() - yatayPay);
        const QFontMetrics ad(adYazisi());
        const QFontMetrics ayrinti(ayrintiYazisi());
        int y = r.top() + dikeyPay;
        p->setFont(adYazisi());
        p->setPen(renkler.yazi);
        p->drawText(QRect(r.left() + yatayPay, y, en, ad.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                    ad.elidedText(satirlar.value(0), Qt::ElideRight, en));
        y += ad.lineSpacing() + satirArasi;
        p->setFont(ayrintiYazisi());
        p->setPen(renkler.ikincilYazi);
        p->drawText(QRect(r.left() + yatayPay, y, en, ayrinti.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                    ayrinti.elidedText(satirlar.value(1), Qt::ElideRight, en));
        p->restore();
    }

private:
    static constexpr int yatayPay = 10;
    static constexpr int dikeyPay = 8;
    static constexpr int satirArasi = 2;
};

// A name on two lines at most: what does not fit ends the second line in
// "…", and the whole name is the tooltip.
class SeciliAdEtiketi : public QLabel
{
public:
    SeciliAdEtiketi(const QString &ad, QWidget *ebeveyn)
        : QLabel(ad, ebeveyn)
        , ad_(ad)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }

protected:
    void resizeEvent(QResizeEvent *olay) override
    {
        QLabel::resizeEvent(olay);
        kisalt();
    }

private:
    void kisalt()
    {
        const int en = contentsRect().width();
        if (en <= 0)
            return;
        const QFontMetrics olcu(font());
        QTextLayout dizgi(ad_, font());
        dizgi.beginLayout();
        QStringList satirlar;
        for (QTextLine satir = dizgi.createLine(); satir.isValid(); satir = dizgi.createLine()) {
            satir.setLineWidth(en);
            if (satirlar.size() == 1) {
                satirlar.append(olcu.elidedText(ad_.mid(satir.textStart()).trimmed(), Qt::ElideRight, en));
                break;
            }
            satirlar.append(ad_.mid(satir.textStart(), satir.textLength()).trimmed());
        }
        dizgi.endLayout();
        const QString metin = satirlar.join(QLatin1Char('\n'));
        setToolTip(metin.endsWith(QStringLiteral("…")) ? duz_metin::ipucu(ad_) : QString());
        if (metin != text())
            setText(metin);
    }

    QString ad_;
};

// The widget of a scroll area that holds a page centred at a width.
class OrtaliSayfa : public QWidget
{
public:
    OrtaliSayfa(QWidget *sayfa, int genislik, const QMargins &kenar)
        : sayfa_(sayfa)
        , genislik_(genislik)
        , kenar_(kenar)
    {
        QSizePolicy yer(QSizePolicy::Preferred, QSizePolicy::Preferred);
        yer.setHeightForWidth(true);
        setSizePolicy(yer);
        sayfa_->setParent(this);
        // Grown by its own layout before it lays out what it holds, also
        // when a part of it is shown: nothing above a part that grew is
        // squeezed, not even for a moment. What it holds must not ask for
        // more than its width: a text that does not fit is shortened.
        if (sayfa_->layout())
            sayfa_->layout()->setSizeConstraint(QLayout::SetMinimumSize);
        sayfa_->show();
    }

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override
    {
        const QSize s = sayfa_->minimumSizeHint();
        return QSize(std::min(s.width(), genislik_), s.height()).grownBy(kenar_);
    }
    int heightForWidth(int en) const override { return sayfaBoyu(sayfaEni(en)) + kenar_.top() + kenar_.bottom(); }

protected:
    bool event(QEvent *olay) override
    {
        // The page asks for another size: the scroll area hears of it, and
        // the page takes it at once.
        if (olay->type() == QEvent::LayoutRequest) {
            updateGeometry();
            yerlestir();
        }
        return QWidget::event(olay);
    }
    void resizeEvent(QResizeEvent *olay) override
    {
        QWidget::resizeEvent(olay);
        yerlestir();
    }

private:
    // As wide as the room allows up to its width, and not narrower than
    // what it holds needs, up to that width too.
    int sayfaEni(int en) const
    {
        const int alan = en - kenar_.left() - kenar_.right();
        return std::min(genislik_, std::max(alan, std::min(sayfa_->minimumSizeHint().width(), genislik_)));
    }
    int sayfaBoyu(int en) const { return std::max(sayfa_->heightForWidth(en), sayfa_->minimumSizeHint().height()); }
    void yerlestir()
    {
        const int en = sayfaEni(width());
        const int boy = std::max(sayfaBoyu(en), height() - kenar_.top() - kenar_.bottom());
        const int alan = width() - kenar_.left() - kenar_.right();
        const QPoint yer(kenar_.left() + std::max(0, (alan - en) / 2), kenar_.top());
        // Moved only when it moves, resized only when its size changes: no
        // move is told for a page that only grew or shrank.
        if (sayfa_->pos() != yer)
            sayfa_->move(yer);
        if (sayfa_->size() != QSize(en, boy))
            sayfa_->resize(en, boy);
    }

    QWidget *sayfa_;
    int genislik_;
    QMargins kenar_;
};

} // namespace

// --- OgrenciBulucuEkrani

OgrenciBulucuEkrani::OgrenciBulucuEkrani(bool tamAdlaSecer, QWidget *ebeveyn)
    : YoklamaEkrani(ebeveyn)
    , tamAdlaSecer_(tamAdlaSecer)
{
    // The keyboard is the number's: when it lands on the page itself, or
    // goes nowhere, from a part of the screen (the guided tour's balloon
    // that had it went away, a busy button handed it on), the next digit
    // typed goes to the number again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *eski, QWidget *yeni) {
        const bool sayfaya = yeni && (yeni == this || isAncestorOf(yeni)) && yeni->focusPolicy() == Qt::NoFocus;
        if (!sayfaya && (yeni || !eski || !isAncestorOf(eski)))
            return;
        QTimer::singleShot(0, this, [this] {
            const QWidget *odak = QApplication::focusWidget();
            if (numara_ && isVisible() && window()->isActiveWindow()
                && (!odak || ((odak == this || isAncestorOf(odak)) && odak->focusPolicy() == Qt::NoFocus)))
                numara_->setFocus(Qt::OtherFocusReason);
        });
    });
}

void OgrenciBulucuEkrani::showEvent(QShowEvent *olay)
{
    YoklamaEkrani::showEvent(olay);
    const QWidget *odak = window()->focusWidget();
    if (numara_ && (!odak || !isAncestorOf(odak)))
        numara_->setFocus(Qt::OtherFocusReason);
}

Kart *OgrenciBulucuEkrani::aramaKartiKur(QWidget *ebeveyn)
{
    auto *kart = new Kart(ebeveyn, 20, 18);
    kart->duzen()->setSpacing(10);
    // At the heading's end, in the room it always has: what is being saved.
    bekleyenKutusu_ = new QWidget(kart);
    bekleyenKutusu_->setObjectName(QStringLiteral("bekleyenler"));
    auto *bd = new QHBoxLayout(bekleyenKutusu_);
    bd->setContentsMargins(0, 0, 0, 0);
    bd->setSpacing(4);
    auto *saat = new QLabel(bekleyenKutusu_);
    ortak::ikonVer(saat, Ikon::saat, 14, ortak::TemaRengi::vurguYazi);
    bd->addWidget(saat);
    bekleyenMetni_ = new ortak::KisalanEtiket(bekleyenKutusu_);
    bekleyenMetni_->setTextFormat(Qt::PlainText);
    bekleyenMetni_->setFont(AppTheme::yazi(12, 600));
    ortak::temaRengiVer(bekleyenMetni_, ortak::TemaRengi::vurguYazi);
    bd->addWidget(bekleyenMetni_, 1);
    ortak::yeriniKoru(bekleyenKutusu_);
    bekleyenKutusu_->hide();
    kart->duzen()->addWidget(new SectionLabel(QStringLiteral("Öğrenci numarası"), Ikon::kisi, bekleyenKutusu_, kart));
    numara_ = new QLineEdit(kart);
    numara_->setObjectName(QStringLiteral("numara"));
    numara_->setPlaceholderText(QStringLiteral("Numara yazın"));
    numara_->setFont(AppTheme::yazi(24, 700));
    // As many digits as the keypad takes, typed or read from a card alike.
    numara_->setMaxLength(enFazlaRakam);
    // Only what the user types searches: the selected student's number,
    // written here, must not start a search that drops the student.
    connect(numara_, &QLineEdit::textEdited, this, &OgrenciBulucuEkrani::numaraAra);
    kart->duzen()->addWidget(numaraHedefi_.sar(numara_));
    tuslar_ = new RakamTuslari(numara_, [this](const QString &m) { numaraAra(m); }, enFazlaRakam, kart);
    kart->duzen()->addWidget(tuslar_);
    ad_ = new QLineEdit(kart);
    ad_->setObjectName(QStringLiteral("ad"));
    ad_->setPlaceholderText(QStringLiteral("veya ad / soyad ile arayın"));
    connect(ad_, &QLineEdit::textEdited, this, &OgrenciBulucuEkrani::adAra);
    kart->duzen()->addWidget(ad_);
    return kart;
}

QAction *OgrenciBulucuEkrani::temizlemeDugmesi(QLineEdit *alan, Ikon ikon, std::function<void()> temizle)
{
    QAction *e = alan->addAction(ortak::temaIkonu(ikon, ortak::TemaRengi::ikincilYazi), QLineEdit::TrailingPosition);
    e->setVisible(false);
    connect(e, &QAction::triggered, alan, std::move(temizle));
    connect(alan, &QLineEdit::textChanged, e, [e](const QString &m) { e->setVisible(!m.isEmpty()); });
    return e;
}

void OgrenciBulucuEkrani::sayfayiOrtala(QScrollArea *kaydirma, QWidget *sayfa, int genislik, const QMargins &kenar)
{
    auto *yeni = new OrtaliSayfa(sayfa, genislik, kenar);
    QWidget *eski = kaydirma->takeWidget();
    kaydirma->setWidget(yeni);
    delete eski;
}

void OgrenciBulucuEkrani::bekleyenleriGoster(const QStringList &adlar)
{
    if (adlar == bekleyenler_)
        return;
    bekleyenler_ = adlar;
    if (adlar.isEmpty()) {
        bekleyenKutusu_->hide();
        return;
    }
    QString metin = QStringLiteral("Kaydediliyor: ") + adlar.front();
    if (adlar.size() > 1)
        metin += QStringLiteral(" · sırada ") + QString::number(adlar.size() - 1);
    bekleyenMetni_->setText(metin);
    bekleyenMetni_->setToolTip(duz_metin::ipucu(adlar.join(QLatin1Char('\n'))));
    bekleyenKutusu_->show();
}

void OgrenciBulucuEkrani::numaraAra(const QString &metin)
{
    const QString n = metin.trimmed();
    sonuclar_.clear();
    if (n.isEmpty()) {
        birak();
        return;
    }
    ad_->clear();
    if (const std::optional<Ogrenci> o = hizli_giris::numaraSecimi(n, ogrenciler_.ogrenciler())) {
        ogrenciBulundu(*o);
        return;
    }
    sonuclar_ = hizli_giris::numarayaBaslayanlar(n, ogrenciler_.ogrenciler());
    birak();
}

void OgrenciBulucuEkrani::adAra(const QString &metin)
{
    const QString anahtar = excel_okuma::aramaAnahtari(metin);
    numara_->clear();
    sonuclar_.clear();
    if (!anahtar.isEmpty()) {
        for (qsizetype i : ogrenciler_.ara(anahtar))
            sonuclar_.append(ogrenciler_.ogrenciler()[i]);
    }
    if (tamAdlaSecer_ && sonuclar_.size() == 1 && excel_okuma::aramaAnahtari(sonuclar_.front().tamAd()) == anahtar) {
        // A copy: the selection empties the matches.
        const Ogrenci o = sonuclar_.front();
        ogrenciBulundu(o);
        return;
    }
    birak();
}

void OgrenciBulucuEkrani::birak()
{
    secili_.reset();
    secimBirakildi();
    insa();
}

void OgrenciBulucuEkrani::secimiYap(const Ogrenci &ogrenci)
{
    secili_ = ogrenci;
    sonuclar_.clear();
    if (numara_->text() != ogrenci.numara)
        numara_->setText(ogrenci.numara);
    ad_->setText(ogrenci.numara + QStringLiteral(" - ") + ogrenci.tamAd());
}

void OgrenciBulucuEkrani::secimiKoru(const Ogrenci &ogrenci)
{
    secili_ = ogrenci;
    sonuclar_.clear();
}

void OgrenciBulucuEkrani::aramayiTemizle()
{
    secili_.reset();
    sonuclar_.clear();
    numara_->clear();
    ad_->clear();
}

// --- OgrenciSonuclari

class OgrenciSonuclari::Model : public QAbstractListModel
{
public:
    Model(Isaret isaret, QObject *ebeveyn)
        : QAbstractListModel(ebeveyn)
        , isaret_(std::move(isaret))
    {
    }

    void ayarla(const QList<Ogrenci> &ogrenciler)
    {
        // The same students again, as after a quiet refresh: the lines are
        // drawn anew but the list keeps its current line and its scroll.
        const auto ayniKisi = [](const Ogrenci &a, const Ogrenci &b) { return a.id == b.id; };
        if (!ogrenciler.isEmpty()
            && std::equal(ogrenciler.begin(), ogrenciler.end(), ogrenciler_.begin(), ogrenciler_.end(), ayniKisi)) {
            ogrenciler_ = ogrenciler;
            Q_EMIT dataChanged(index(0), index(int(ogrenciler_.size()) - 1));
            return;
        }
        beginResetModel();
        ogrenciler_ = ogrenciler;
        endResetModel();
    }

    const QList<Ogrenci> &ogrenciler() const { return ogrenciler_; }

    int rowCount(const QModelIndex &ust) const override { return ust.isValid() ? 0 : int(ogrenciler_.size()); }

    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (!i.isValid() || i.row() >= ogrenciler_.size())
            return {};
        const Ogrenci &o = ogrenciler_[i.row()];
        if (rol == Qt::DisplayRole)
            return QString(o.tamAd() + QStringLiteral("\nNo ") + o.numara + QStringLiteral("  •  ") + o.sinifGosterim());
        if (rol == basma_hedefi::kayitRolu)
            return o.id;
        return isaret_ ? isaret_(o, rol) : QVariant();
    }

private:
    Isaret isaret_;
    QList<Ogrenci> ogrenciler_;
};

OgrenciSonuclari::OgrenciSonuclari(QWidget *ebeveyn, Isaret isaret)
    : QListView(ebeveyn)
    , model_(new Model(std::move(isaret), this))
{
    setObjectName(QStringLiteral("sonuclar"));
    setModel(model_);
    setUniformItemSizes(true);
    setMaximumHeight(220);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new OgrenciSonucCizici(this));
    connect(this, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (i.row() < 0 || i.row() >= model_->ogrenciler().size())
            return;
        // A copy: the selection empties the list.
        const Ogrenci o = model_->ogrenciler()[i.row()];
        Q_EMIT secildi(o);
    });
}

void OgrenciSonuclari::setSonuclar(const QList<Ogrenci> &ogrenciler)
{
    model_->ayarla(ogrenciler);
}

// --- SeciliOgrenci

SeciliOgrenci::SeciliOgrenci(const Ogrenci &o, const QColor &renk, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);
    d->addWidget(new OgrenciFotosu(o, 46, new IconTile(Ikon::kisi, renk, 46), this), 0, Qt::AlignTop);
    auto *bilgi = new QVBoxLayout;
    auto *ad = new SeciliAdEtiketi(o.tamAd(), this);
    ad->setFont(AppTheme::yazi(18, 700));
    ortak::temaRengiVer(ad, ortak::TemaRengi::yazi);
    ad->setObjectName(QStringLiteral("secili_ad"));
    ad->setMaximumHeight(QFontMetrics(ad->font()).lineSpacing() * 2 + 4);
    bilgi->addWidget(ad);
    satir_ = new QHBoxLayout;
    if (const QString sinif = o.sinifGosterim(); !sinif.isEmpty())
        satir_->addWidget(new SoftChip(sinif, QColor::fromRgba(AppTheme::vurgu), std::nullopt, 11, this));
    satir_->addWidget(ortak::etiket(QStringLiteral("No ") + o.numara, AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi,
                                    this));
    satir_->addStretch();
    bilgi->addLayout(satir_);
    d->addLayout(bilgi, 1);
}

void SeciliOgrenci::satiraEkle(QWidget *w)
{
    satir_->insertWidget(satir_->count() - 1, w);
}

void SeciliOgrenci::yanaEkle(QWidget *w)
{
    static_cast<QHBoxLayout *>(layout())->addWidget(w, 0, Qt::AlignTop);
}
