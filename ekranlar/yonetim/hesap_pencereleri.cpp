/*
 * Builds the dialogs for managing accounts: adding one, choosing what to do with one, confirming a
 * deletion, giving a password to one or many, and showing the resulting credentials. Three of them
 * embed the same password block, SifreSecimiAlanlari, whose degisti signal lets the dialog around
 * it re-check its confirm button. The bulk dialog keeps the ticks in secimler_ and treats its list
 * as a view of them, matched by row number. The progress dialog refuses to close until bitir() is
 * called. The credential dialogs delete themselves on closing, so code that waits while one is
 * open has to guard its pointer.
 */
#include "ekranlar/yonetim/hesap_pencereleri.h"

#include "bilesenler/cipler.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/yonetim_parcalari.h"
#include "cekirdek/ortak/kullanici_adi.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "raporlar/giris_bilgileri_pdf.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using tema_renk::kirmizi;
using tema_renk::kehribar;
// Starts with a space because it is appended to a finished sentence. It goes on the notices of
// copies that contain a password; the school code and user name are copied without it.
const QString panoUyarisi = QStringLiteral(" Paylaştıktan sonra panoyu temizlemeniz önerilir.");

// `yer` is the widget the notice is shown for; the clipboard is replaced first, so the notice
// reports something already done.
void kopyala(QWidget *yer, const QString &metin, const QString &bildirim)
{
    QGuiApplication::clipboard()->setText(metin);
    ortak::bildir(yer, bildirim);
}

// The label doubles as accessible name because a placeholder disappears once text is typed, while
// the accessible name stays for screen readers. An empty label leaves the field without either, as
// in the deletion dialog, where the sentence above explains it.
QLineEdit *alan(const QString &etiket, QWidget *ebeveyn, const QString &nesneAdi)
{
    auto *a = new QLineEdit(ebeveyn);
    a->setObjectName(nesneAdi);
    a->setPlaceholderText(etiket);
    a->setAccessibleName(etiket);
    return a;
}

QLabel *alanEtiketi(const QString &metin, QWidget *ebeveyn)
{
    return parca::yazi(metin, 12.5, 600, ebeveyn);
}

// The bulk dialog's constructor stores these two on its list items and AdayCizici reads them when
// painting. They must differ from each other and from the built-in roles, since the name and the
// tick travel in the display and check-state roles.
constexpr int altYaziRolu = Qt::UserRole + 1;
constexpr int yoneticiRolu = Qt::UserRole + 2;

// A candidate of the bulk dialog: the box, the name in semi-bold, the user
// name and last sign-in under it and the administrator's chip; a click
// anywhere on the row ticks it.
class AdayCizici : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // One fixed height suits the list's uniform item sizes and the offsets in paint(): the name
    // takes 6 to 28, the line under it 28 to 46, which leaves 6 of the 52 pixels below. Change the
    // three together.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {400, 52}; }

    // Draws the whole row without calling the base class, so selection and hover looks do not
    // appear. What is drawn comes from the item's roles, and a changed tick shows as soon as the
    // model holds it.
    void paint(QPainter *p, const QStyleOptionViewItem &secenek, const QModelIndex &sira) const override
    {
        const QWidget *w = secenek.widget;
        const bool koyu = AppColors::dark(w);
        const TemaRenkleri r = AppTheme::renkler(koyu);
        // The view uses the same painter for the rows that follow, so the pen and font set here
        // are put back by restore() at the end.
        p->save();
        QStyleOptionViewItem kutu = secenek;
        // The option is copied so that the style sees an 18 pixel box instead of the row. The box
        // spans 8 to 26 from the left edge, and the text starts at 38.
        kutu.rect = QRect(secenek.rect.left() + 8, secenek.rect.center().y() - 9, 18, 18);
        // The state is built from scratch rather than added to the row's own, so hover or focus
        // flags of the row do not reach the box.
        kutu.state = QStyle::State_Enabled
            | (sira.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        w->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &kutu, p, w);
        const int x = secenek.rect.left() + 38;
        // The right limit of both text lines, moved left when there is a chip. In a row from 0 to
        // 399 it is 391; a chip 80 wide starts at 311 and brings it to 303, which leaves 303 - 38
        // = 265 pixels for text before "…".
        int sag = secenek.rect.right() - 8;
        if (sira.data(yoneticiRolu).toBool()) {
            const QString yazi = QStringLiteral("YÖNETİCİ");
            const QSize boyut = SoftChip::boyut(yazi, false, 10.5);
            const QRectF alan(sag - boyut.width(), secenek.rect.center().y() - boyut.height() / 2.0, boyut.width(),
                              boyut.height());
            SoftChip::ciz(*p, alan, yazi, QColor::fromRgba(AppTheme::vurgu), koyu, {}, 10.5);
            sag = int(alan.left()) - 8;
        }
        p->setPen(r.yazi);
        p->setFont(AppTheme::yazi(14, 600));
        const QRect ust(x, secenek.rect.top() + 6, sag - x, 22);
        p->drawText(ust, Qt::AlignLeft | Qt::AlignVCenter,
                    p->fontMetrics().elidedText(sira.data().toString(), Qt::ElideRight, ust.width()));
        p->setPen(r.ikincilYazi);
        p->setFont(AppTheme::yazi(12.5));
        const QRect alt(x, secenek.rect.top() + 28, sag - x, 18);
        p->drawText(alt, Qt::AlignLeft | Qt::AlignVCenter,
                    p->fontMetrics().elidedText(sira.data(altYaziRolu).toString(), Qt::ElideRight, alt.width()));
        p->restore();
    }

    // Turns a left or other button release anywhere on the row into a tick change. Press and
    // double click are reported as handled without changing anything, so one click toggles once
    // and a double click, with its two releases, toggles twice. The base class is not called,
    // because its own check box handling would toggle a second time on the box.
    bool editorEvent(QEvent *olay, QAbstractItemModel *model, const QStyleOptionViewItem &,
                     const QModelIndex &sira) override
    {
        if (olay->type() != QEvent::MouseButtonRelease)
            return olay->type() == QEvent::MouseButtonPress || olay->type() == QEvent::MouseButtonDblClick;
        const bool secili = sira.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // Writing through the model raises itemChanged on the list, and that is how the tick
        // reaches secimler_ in the bulk dialog.
        return model->setData(sira, secili ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
};

} // namespace

// --- SifreSecimiAlanlari

SifreSecimiAlanlari::SifreSecimiAlanlari(SifreSecimi secim, const QString &etiket, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , secim_(std::move(secim))
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    d->addWidget(alanEtiketi(etiket, this));
    alan_ = ::alan(etiket, this, QStringLiteral("sifre"));
    alan_->addAction(ortak::temaIkonu(Ikon::anahtar, ortak::TemaRengi::ikincilYazi),
                     QLineEdit::LeadingPosition);
    // Asks on-screen keyboards not to suggest words or capitalise the first letter, either of
    // which would change a password unnoticed.
    alan_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // Filled before textChanged is connected further down, so the starting password causes no
    // signal of its own. Owners connect after construction and therefore have to evaluate the
    // initial state themselves.
    alan_->setText(secim_.ilkSifre());
    d->addWidget(alan_);
    d->addWidget(parca::ipucu(QStringLiteral("Kendiniz yazın ya da rastgele üretin"), 12, this));

    auto *dugmeler = new AkisDuzeni(nullptr, 8, 6);
    rastgele_ = ortak::dugme(QStringLiteral("Rastgele üret"), DugmeRolu::cerceveli, Ikon::zar);
    rastgele_->setObjectName(QStringLiteral("rastgele"));
    // Setting the text raises textChanged and with it degisti, so a generated password passes the
    // same length check as a typed one.
    connect(rastgele_, &QPushButton::clicked, this, [this] { alan_->setText(ogretmenler_ekrani::rastgeleSifre()); });
    dugmeler->addWidget(rastgele_);
    varsayilan_ = ortak::dugme(QStringLiteral("Varsayılan şifre"), DugmeRolu::cerceveli, Ikon::yerImi);
    varsayilan_->setObjectName(QStringLiteral("varsayilan"));
    // The default may be absent, so it is tested before it is dereferenced; without one the click
    // leaves the field as it is.
    connect(varsayilan_, &QPushButton::clicked, this, [this] {
        if (secim_.varsayilan())
            alan_->setText(*secim_.varsayilan());
    });
    dugmeler->addWidget(varsayilan_);
    d->addLayout(dugmeler);

    kutu_ = new QCheckBox(QStringLiteral("Bu şifreyi varsayılan yap"), this);
    kutu_->setObjectName(QStringLiteral("varsayilanYap"));
    d->addWidget(kutu_);
    QLabel *alt = parca::ipucu(QStringLiteral("Bu cihazda saklanır; sonraki yeni şifrelerde hazır gelir."), 12, this);
    alt->setContentsMargins(28, 0, 0, 0);
    d->addWidget(alt);
    // The choice is kept in secim_, not read from the box later. guncelle() follows because it
    // asks secim_ again which buttons to show.
    connect(kutu_, &QCheckBox::toggled, this, [this](bool isaretli) {
        secim_.setVarsayilanYap(isaretli);
        guncelle();
    });

    sil_ = ortak::dugme(QString(), DugmeRolu::metin);
    sil_->setObjectName(QStringLiteral("varsayilaniSil"));
    // Flips a mark in secim_ instead of asking for confirmation: the label turns into a pending
    // deletion with an undo, and a second press takes it back.
    connect(sil_, &QPushButton::clicked, this, [this] {
        secim_.varsayilaniSilDegistir();
        guncelle();
    });
    d->addWidget(sil_, 0, Qt::AlignLeft);
    connect(alan_, &QLineEdit::textChanged, this, &SifreSecimiAlanlari::degisti);
    guncelle();
}

// Returned as typed, spaces included, so the dialogs' length checks count exactly the characters
// that are handed out.
QString SifreSecimiAlanlari::sifre() const
{
    return alan_->text();
}

// Brings the buttons in line with secim_ and then emits degisti, so owners hear of changes to the
// default as well as of typing. Typing itself goes straight from the field to degisti and skips
// this method, since it does not alter secim_.
void SifreSecimiAlanlari::guncelle()
{
    varsayilan_->setVisible(secim_.varsayilanDugmesi());
    sil_->setVisible(secim_.silDugmesi());
    sil_->setText(secim_.varsayilaniSil() ? QStringLiteral("Varsayılan şifre silinecek (geri al)")
                                          : QStringLiteral("Varsayılan şifreyi sil"));
    Q_EMIT degisti();
}

// --- HesapEklePenceresi

HesapEklePenceresi::HesapEklePenceresi(QWidget *ebeveyn, SifreSecimi secim, bool pansiyon)
    : QDialog(ebeveyn)
    , rolListesi_(hesaplar::roller(pansiyon))
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("ogretmenEkle"), QStringLiteral("Öğretmen ekle"), 520);

    d->addWidget(alanEtiketi(QStringLiteral("Ad soyad"), this));
    ad_ = alan(QStringLiteral("Ad soyad"), this, QStringLiteral("adSoyad"));
    ad_->addAction(ortak::temaIkonu(Ikon::kisi, ortak::TemaRengi::ikincilYazi), QLineEdit::LeadingPosition);
    d->addWidget(ad_);

    d->addWidget(alanEtiketi(QStringLiteral("Kullanıcı adı"), this));
    kullaniciAdi_ = alan(QStringLiteral("Kullanıcı adı"), this, QStringLiteral("kullaniciAdi"));
    kullaniciAdi_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    d->addWidget(kullaniciAdi_);
    d->addWidget(parca::ipucu(QStringLiteral("Öğretmen girişte bunu yazar"), 12, this));
    // The proposal follows the name until the user name is typed by hand.
    connect(ad_, &QLineEdit::textChanged, this, [this](const QString &ad) {
        if (!eldenYazildi_)
            kullaniciAdi_->setText(kullanici_adi::kullaniciAdiOner(ad));
    });
    // textEdited comes from the user's own editing and not from setText, so the proposal written
    // above does not count as typed by hand. With textChanged here, the proposal for the first
    // letter of the name would already stop the later ones. The flag is not lowered again, even if
    // the user empties the field.
    connect(kullaniciAdi_, &QLineEdit::textEdited, this, [this] { eldenYazildi_ = true; });

    sifre_ = new SifreSecimiAlanlari(std::move(secim), QStringLiteral("İlk şifre (en az 8 karakter)"), this);
    d->addWidget(sifre_);

    QList<std::pair<QString, int>> secenekler;
    // The option's value is its index in rolListesi_, which rolDegisti() and rol() use to look the
    // role up again. The list must therefore keep its order while the dialog lives.
    for (int i = 0; i < rolListesi_.size(); ++i)
        secenekler.append({rolListesi_[i].etiket, i});
    roller_ = new BolumluSecim(secenekler, 0, this);
    roller_->setObjectName(QStringLiteral("rol"));
    d->addWidget(roller_);
    aciklama_ = parca::ipucu(QString(), 12.5, this);
    aciklama_->setObjectName(QStringLiteral("rolAciklamasi"));
    d->addWidget(aciklama_);

    // The field sits in a widget of its own so that the row can be shown and hidden as one piece.
    gorevYeriSatiri_ = new QWidget(this);
    auto *gd = new QVBoxLayout(gorevYeriSatiri_);
    gd->setContentsMargins(0, 0, 0, 0);
    gorevYeri_ = alan(QStringLiteral("Geldiği okul (isteğe bağlı)"), gorevYeriSatiri_, QStringLiteral("gorevYeri"));
    gorevYeri_->setMaxLength(80);
    gorevYeri_->addAction(ortak::temaIkonu(Ikon::okul, ortak::TemaRengi::ikincilYazi),
                          QLineEdit::LeadingPosition);
    gd->addWidget(gorevYeri_);
    d->addWidget(gorevYeriSatiri_);
    connect(roller_, &BolumluSecim::secildi, this, &HesapEklePenceresi::rolDegisti);

    QHBoxLayout *eylemler = parca::eylemler(d);
    parca::vazgec(this, eylemler);
    parca::onay(this, eylemler, QStringLiteral("Ekle"));
    // Option 0 was selected before the signal was connected, so the explanation and the extra row
    // are set once by hand.
    rolDegisti();
    ad_->setFocus();
}

// value() gives an empty role for an index outside the list, which clears the explanation and
// hides the row instead of reading past the end.
void HesapEklePenceresi::rolDegisti()
{
    aciklama_->setText(rolListesi_.value(roller_->secili()).aciklama);
    // Hiding keeps the text, so switching to another role and back loses nothing. gorevYeri()
    // returns that text whichever role is selected, so read it together with rol().
    gorevYeriSatiri_->setVisible(rol() == QLatin1String("dis_gorevli"));
}

QString HesapEklePenceresi::ad() const
{
    return ad_->text().trimmed();
}

// The correction is applied on reading and not written back to the field, so the result can differ
// from what the dialog shows. Use this value, not the field's text, when the account is created or
// its credentials are displayed.
QString HesapEklePenceresi::kullaniciAdi() const
{
    return kullanici_adi::kullaniciAdiDuzelt(kullaniciAdi_->text());
}

QString HesapEklePenceresi::rol() const
{
    return rolListesi_.value(roller_->secili()).deger;
}

QString HesapEklePenceresi::gorevYeri() const
{
    return gorevYeri_->text();
}

// --- SecenekPenceresi

SecenekPenceresi::SecenekPenceresi(QWidget *ebeveyn, const nlohmann::ordered_json &hesap, bool kendisi)
    : QDialog(ebeveyn)
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("hesapSecenekleri"), hesaplar::metin(hesap, "ad_soyad"), 440);
    d->addWidget(parca::ipucu(QStringLiteral("Kullanıcı adı: ") + hesaplar::metin(hesap, "kullanici_adi"), 13, this));
    if (hesaplar::silmeTalebi(hesap))
        d->addWidget(new BilgiKutusu(QStringLiteral("Bu kişi hesabının silinmesini istedi. Uygunsa aşağıdan "
                                                    "\"Hesabı sil\"i seçin."),
                                     kehribar, Ikon::bilgi, this));
    // hesaplar::secenekler decides which rows exist and in what order, given the account and
    // whether it is the user's own; this loop only draws them.
    for (const hesaplar::SecenekSatiri &s : hesaplar::secenekler(hesap, kendisi)) {
        // Built once and shared by later dialogs. A key missing here yields the enum's zero value
        // rather than an error, so a new option needs its icon added to this map.
        static const QMap<hesaplar::Secenek, Ikon> ikonlar{
            {hesaplar::Secenek::sifre, Ikon::anahtar}, {hesaplar::Secenek::ad, Ikon::kalem},
            {hesaplar::Secenek::kullaniciAdi, Ikon::et}, {hesaplar::Secenek::rol, Ikon::kisi},
            {hesaplar::Secenek::aktif, Ikon::kilit},   {hesaplar::Secenek::sil, Ikon::cop}};
        auto *b = ortak::dugme(s.metin, DugmeRolu::metin, ikonlar.value(s.secenek),
                               s.kirmizi ? std::optional<QColor>(kirmizi) : std::nullopt, this);
        // Appended to the sheet the button already has; setting the alignment rule alone would
        // throw away the look given by ortak::dugme.
        b->setStyleSheet(b->styleSheet() + QStringLiteral("QPushButton { text-align: left; }"));
        dugmeler_.append(b);
        d->addWidget(b);
        if (!s.altYazi.isEmpty()) {
            QLabel *alt = parca::ipucu(s.altYazi, 12, this);
            alt->setContentsMargins(42, 0, 0, 4);
            d->addWidget(alt);
        }
        // The option is captured by value, because `s` is gone when the click comes. The choice is
        // stored before accept(), so whoever is woken by the dialog's end already finds it.
        // Leaving through the cancel button does not touch secilen_.
        connect(b, &QPushButton::clicked, this, [this, secenek = s.secenek] {
            secilen_ = secenek;
            accept();
        });
    }
}

// --- HesapSilPenceresi

HesapSilPenceresi::HesapSilPenceresi(QWidget *ebeveyn, const QString &ad)
    : QDialog(ebeveyn)
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("hesapSil"), QStringLiteral("Hesabı sil"));
    QLabel *metin = parca::yazi(
        ad + QStringLiteral(" adlı kişinin hesabı silinecek: adı, kullanıcı adı ve şifresi kaldırılır, oturumları "
                            "kapanır, nöbet çizelgesinden çıkar. Girdiği ihlal ve yoklama kayıtları \"Silinmiş "
                            "kullanıcı\" adıyla kalır."),
        13.5, 400, this);
    d->addWidget(metin);
    d->addWidget(parca::yazi(QStringLiteral("Bu işlem geri alınamaz. Onaylamak için büyük harflerle SİL yazın:"), 13.5,
                             600, this));
    onay_ = alan(QString(), this, QStringLiteral("onayKelimesi"));
    // This is a request to on-screen keyboards and does not convert what is typed; whether the
    // word matches is decided by hesaplar::silmeOnaylandi.
    onay_->setInputMethodHints(Qt::ImhUppercaseOnly);
    d->addWidget(onay_);
    QHBoxLayout *eylemler = parca::eylemler(d);
    parca::vazgec(this, eylemler);
    sil_ = parca::yazilanlaOnay(this, eylemler, QStringLiteral("Hesabı sil"), Ikon::cop, kirmizi);
    // The field starts empty and textChanged has not fired yet, so the button is switched off by
    // hand. After that, each edit decides again, and changing a correct word disables it once
    // more.
    sil_->setEnabled(false);
    connect(onay_, &QLineEdit::textChanged, this,
            [this](const QString &yazilan) { sil_->setEnabled(hesaplar::silmeOnaylandi(yazilan)); });
    onay_->setFocus();
}

// --- YeniSifrePenceresi

YeniSifrePenceresi::YeniSifrePenceresi(QWidget *ebeveyn, const QString &ad, SifreSecimi secim)
    : QDialog(ebeveyn)
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("yeniSifre"), QStringLiteral("Yeni şifre ver"), 480);
    d->addWidget(parca::yazi(ad + QStringLiteral(" bu şifreyle girecek; girişte şifresini değiştirmesi önerilecek."),
                             13.5, 400, this));
    sifre_ = new SifreSecimiAlanlari(std::move(secim), QStringLiteral("Şifre (en az 8 karakter)"), this);
    d->addWidget(sifre_);
    QHBoxLayout *eylemler = parca::eylemler(d);
    parca::vazgec(this, eylemler);
    ver_ = parca::onay(this, eylemler, QStringLiteral("Şifreyi ver"));
    // Seven characters keep the button off and eight turn it on. It also runs once directly,
    // because a password prefilled from `secim` was in the field before degisti was connected.
    auto guncelle = [this] { ver_->setEnabled(sifre_->sifre().size() >= 8); };
    connect(sifre_, &SifreSecimiAlanlari::degisti, this, guncelle);
    guncelle();
}

// --- GirisBilgileriPenceresi

GirisBilgileriPenceresi::GirisBilgileriPenceresi(QWidget *ebeveyn, const QString &ad, const QString &okulKodu,
                                                 const QString &kullaniciAdi, const QString &sifre)
    : QDialog(ebeveyn)
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("girisBilgileri"), QStringLiteral("Giriş bilgilerini iletin"), 480);
    // Closing destroys the dialog together with the password held in its labels and lambdas. It
    // has to be created with new, and a pointer to it must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    d->addWidget(parca::yazi(ad + QStringLiteral(" bu bilgilerle girecek; ilk girişte şifresini değiştirmesi önerilecek."),
                             13.5, 400, this));
    // `ad` is the object name of the value's label and the stem of its button's name: "okulKodu"
    // gives "okulKoduKopyala". `bildirim` is the notice shown after copying.
    struct Satir
    {
        QString etiket;
        QString deger;
        QString bildirim;
        QString ad;
    };
    const QList<Satir> satirlar{
        {QStringLiteral("Okul kodu"), okulKodu, QStringLiteral("Okul kodu kopyalandı."), QStringLiteral("okulKodu")},
        {QStringLiteral("Kullanıcı adı"), kullaniciAdi, QStringLiteral("Kullanıcı adı kopyalandı."),
         QStringLiteral("kullaniciAdi")},
        {QStringLiteral("Şifre"), sifre, QStringLiteral("Şifre kopyalandı.") + panoUyarisi, QStringLiteral("sifre")},
    };
    for (const Satir &s : satirlar) {
        auto *satir = new QHBoxLayout;
        auto *sutun = new QVBoxLayout;
        sutun->setSpacing(2);
        sutun->addWidget(parca::ipucu(s.etiket, 12, this));
        QLabel *deger = ortak::etiket(s.deger, AppTheme::yazi(20, 800, 0.6), ortak::TemaRengi::yazi,
                                      this);
        deger->setObjectName(s.ad);
        deger->setTextInteractionFlags(Qt::TextSelectableByMouse);
        sutun->addWidget(deger);
        satir->addLayout(sutun, 1);
        auto *kopya = new QToolButton(this);
        kopya->setObjectName(s.ad + QStringLiteral("Kopyala"));
        kopya->setAutoRaise(true);
        kopya->setToolTip(s.etiket + QStringLiteral(" kopyala"));
        ortak::rolVer(kopya, DugmeRolu::ikon, ortak::TemaRengi::vurguYazi);
        ortak::ikonVer(kopya, Ikon::kopyala, 20);
        // `s` is copied into the lambda, since the list of rows ends with the constructor while
        // the button lives on.
        connect(kopya, &QToolButton::clicked, this, [this, s] { kopyala(this, s.deger, s.bildirim); });
        satir->addWidget(kopya, 0, Qt::AlignVCenter);
        d->addLayout(satir);
    }
    const QString hepsi = hesaplar::girisMetni(okulKodu, kullaniciAdi, sifre);
    auto *tumu = ortak::dugme(QStringLiteral("Tümünü kopyala"), DugmeRolu::metin, Ikon::kopyala);
    tumu->setObjectName(QStringLiteral("tumunuKopyala"));
    connect(tumu, &QPushButton::clicked, this, [this, hepsi] {
        kopyala(this, hepsi, QStringLiteral("Giriş bilgilerinin tümü kopyalandı.") + panoUyarisi);
    });
    d->addWidget(tumu, 0, Qt::AlignLeft);

    QHBoxLayout *eylemler = parca::eylemler(d);
    auto *sifreKopya = ortak::dugme(QStringLiteral("Şifreyi kopyala"), DugmeRolu::metin, std::nullopt,
                                    std::nullopt, this);
    sifreKopya->setObjectName(QStringLiteral("sifreyiKopyala"));
    connect(sifreKopya, &QPushButton::clicked, this,
            [this, sifre] { kopyala(this, sifre, QStringLiteral("Şifre kopyalandı.") + panoUyarisi); });
    eylemler->addWidget(sifreKopya);
    parca::onay(this, eylemler, QStringLiteral("Tamam"));
}

// --- TopluSifrePenceresi

TopluSifrePenceresi::TopluSifrePenceresi(QWidget *ebeveyn, QList<nlohmann::ordered_json> adaylar, SifreSecimi secim)
    : QDialog(ebeveyn)
    , secimler_(std::move(adaylar))
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("topluSifre"), QStringLiteral("Toplu şifre ver"), 620);
    setFixedWidth(668);
    // The height follows the parent's window within limits, plus 150 for the fixed parts. A window
    // of 800 gives 576 + 150 = 726, one of 400 is raised to 360 + 150 = 510, and one of 1200 is
    // capped at 720 + 150 = 870. Without a parent, 800 is assumed. The candidate list takes the
    // room left over.
    const int pencereYuksekligi = ebeveyn && ebeveyn->window() ? ebeveyn->window()->height() : 800;
    setFixedHeight(std::clamp(int(pencereYuksekligi * 0.72), 360, 720) + 150);

    d->addWidget(parca::ipucu(QStringLiteral("Seçtiğiniz öğretmenlere tek seferde şifre verilir. Kişiler ilk girişte "
                                             "şifrelerini değiştirmeye yönlendirilir."),
                              13, this));
    mod_ = new BolumluSecim({{QStringLiteral("Hepsine aynı şifre"), 0}, {QStringLiteral("Her birine ayrı şifre"), 1}}, 0,
                            this);
    mod_->setObjectName(QStringLiteral("mod"));
    d->addWidget(mod_);
    ayriAciklama_ = parca::ipucu(
        QStringLiteral("Her öğretmene okunaklı harf ve rakamlardan 8 karakterlik ayrı bir şifre üretilir."), 13, this);
    d->addWidget(ayriAciklama_);
    sifre_ = new SifreSecimiAlanlari(std::move(secim), QStringLiteral("Hepsine verilecek şifre (en az 8 karakter)"), this);
    d->addWidget(sifre_);
    connect(mod_, &BolumluSecim::secildi, this, [this](int i) {
        ayri_ = i == 1;
        guncelle();
    });
    // Connected after the block has sent its first degisti from its own constructor. guncelle()
    // uses labels and buttons that are made further down, so it must not run before suz() at the
    // end.
    connect(sifre_, &SifreSecimiAlanlari::degisti, this, &TopluSifrePenceresi::guncelle);

    d->addWidget(ortak::ayrac(this));

    auto *satir = new AkisDuzeni(nullptr, 8, 4);
    sayac_ = parca::yazi(QString(), 13.5, 700, this);
    sayac_->setObjectName(QStringLiteral("sayac"));
    sayac_->setWordWrap(false);
    satir->addWidget(sayac_);
    girmeyenler_ = ortak::dugme(QString(), DugmeRolu::metin);
    girmeyenler_->setObjectName(QStringLiteral("girmeyenler"));
    // The three buttons work alike: they change secimler_ first and then let listeyiDoldur() copy
    // the result to the rows, so the list is not the place where a selection is decided.
    connect(girmeyenler_, &QPushButton::clicked, this, [this] {
        secimler_.henuzGirmeyenler();
        listeyiDoldur();
    });
    satir->addWidget(girmeyenler_);
    hepsi_ = ortak::dugme(QString(), DugmeRolu::metin);
    hepsi_->setObjectName(QStringLiteral("hepsi"));
    // Passes the rows currently shown, so during a search it concerns those found; the button's
    // label changes accordingly in guncelle().
    connect(hepsi_, &QPushButton::clicked, this, [this] {
        secimler_.ekle(gosterilen_);
        listeyiDoldur();
    });
    satir->addWidget(hepsi_);
    hicbiri_ = ortak::dugme(QStringLiteral("Hiçbiri"), DugmeRolu::metin);
    hicbiri_->setObjectName(QStringLiteral("hicbiri"));
    connect(hicbiri_, &QPushButton::clicked, this, [this] {
        secimler_.hicbiri();
        listeyiDoldur();
    });
    satir->addWidget(hicbiri_);
    d->addLayout(satir);

    // Eight candidates or fewer get no search field. arama_ is then null, which is why suz() and
    // guncelle() test it before reading its text.
    if (secimler_.adaylar().size() > 8) {
        arama_ = alan(QStringLiteral("Ad ya da kullanıcı adı ara"), this, QStringLiteral("arama"));
        arama_->addAction(ortak::temaIkonu(Ikon::ara, ortak::TemaRengi::ikincilYazi),
                          QLineEdit::LeadingPosition);
        connect(arama_, &QLineEdit::textChanged, this, &TopluSifrePenceresi::suz);
        d->addWidget(arama_);
    }

    liste_ = new QListWidget(this);
    liste_->setObjectName(QStringLiteral("adaylar"));
    liste_->setUniformItemSizes(true);
    liste_->setSelectionMode(QAbstractItemView::NoSelection);
    // The list does not take ownership of a delegate, so it is made the delegate's parent to have
    // it deleted along with the list.
    liste_->setItemDelegate(new AdayCizici(liste_));
    // Row i of the list is candidate i of secimler_, and gosterilen_ holds the same numbers.
    // Sorting the list or inserting a row would tie ticks to the wrong people.
    for (const nlohmann::ordered_json &h : secimler_.adaylar()) {
        auto *oge = new QListWidgetItem(hesaplar::metin(h, "ad_soyad"), liste_);
        // The row cuts a long name with "…"; its tooltip holds it whole.
        oge->setToolTip(duz_metin::ipucu(oge->text()));
        // The last sign-in is read in the branch for those who have signed in. The order matters:
        // on a const JSON object, operator[] requires the key to exist.
        oge->setData(altYaziRolu, QString(hesaplar::metin(h, "kullanici_adi") + QStringLiteral("  ·  ")
                                          + (hesaplar::hicGirmedi(h) ? QStringLiteral("Henüz giriş yapmadı")
                                                                     : QStringLiteral("Son giriş: ")
                                                                           + ogretmenler_ekrani::zaman(h["son_giris"]))));
        oge->setData(yoneticiRolu, hesaplar::yonetici(h));
        oge->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        oge->setCheckState(Qt::Unchecked);
    }
    // Connected after the rows are filled, so their initial unticked state is not reported as a
    // change. Later, listeyiDoldur() raises dolduruluyor_ while it writes, and the handler ignores
    // those changes because they come from secimler_ in the first place.
    connect(liste_, &QListWidget::itemChanged, this, [this](QListWidgetItem *oge) {
        if (dolduruluyor_)
            return;
        secimler_.sec(liste_->row(oge), oge->checkState() == Qt::Checked);
        guncelle();
    });
    d->addWidget(liste_, 1);

    // The notice has its room from the start: when a tick brings it, the
    // rows above stay where the hand is.
    uyari_ = new BilgiKutusu(QString(), kehribar, Ikon::bilgi, this);
    uyari_->setObjectName(QStringLiteral("uygulamaUyarisi"));
    QSizePolicy yer = uyari_->sizePolicy();
    yer.setRetainSizeWhenHidden(true);
    uyari_->setSizePolicy(yer);
    d->addWidget(uyari_);

    QHBoxLayout *eylemler = parca::eylemler(d);
    parca::vazgec(this, eylemler);
    onay_ = parca::onay(this, eylemler, QString());

    // Computes the shown rows, fills the list and sets the labels and the button in one chain. It
    // stands last because that chain touches the widgets built above.
    suz();
}

QString TopluSifrePenceresi::sayacMetni() const
{
    return sayac_->text();
}

// Filtering changes which rows are visible, not who is selected: the ticks live in secimler_, so a
// person hidden by the search still counts and is still given a password.
void TopluSifrePenceresi::suz()
{
    gosterilen_ = secimler_.gosterilenler(arama_ ? arama_->text() : QString());
    listeyiDoldur();
}

// Copies secimler_ and gosterilen_ to the rows. The flag keeps the itemChanged handler quiet
// meanwhile; otherwise each changed tick would be written back and the whole dialog refreshed per
// row. Both the flag and the list's repainting are restored before guncelle() runs.
void TopluSifrePenceresi::listeyiDoldur()
{
    dolduruluyor_ = true;
    liste_->setUpdatesEnabled(false);
    // Turns the list of shown rows into one flag per row, so the loop below needs no search. With
    // five rows and gosterilen_ {1, 3} the flags are no, yes, no, yes, no, and rows 0, 2 and 4 get
    // hidden. The numbers in gosterilen_ must be below count().
    QList<bool> gorunur(liste_->count(), false);
    for (int i : std::as_const(gosterilen_))
        gorunur[i] = true;
    for (int i = 0; i < liste_->count(); ++i) {
        QListWidgetItem *oge = liste_->item(i);
        const Qt::CheckState durum = secimler_.secili(i) ? Qt::Checked : Qt::Unchecked;
        if (oge->checkState() != durum)
            oge->setCheckState(durum);
        // Equality means the row is wrong: hidden though it should show, or visible though it
        // should not. Rows already right are left untouched.
        if (oge->isHidden() == gorunur[i])
            oge->setHidden(!gorunur[i]);
    }
    liste_->setUpdatesEnabled(true);
    dolduruluyor_ = false;
    guncelle();
}

// Recomputes the texts and states from secimler_, the mode and the fields, so callers need not say
// what changed. It does not touch the list, which is why the itemChanged handler can call it.
void TopluSifrePenceresi::guncelle()
{
    ayriAciklama_->setVisible(ayri_);
    sifre_->setVisible(!ayri_);
    // A search of spaces alone does not count, so the button keeps the label "Hepsi" for it.
    const bool aramaVar = arama_ && !arama_->text().trimmed().isEmpty();
    sayac_->setText(QStringLiteral("Seçilen: %1 / %2").arg(secimler_.seciliSayisi()).arg(secimler_.adaylar().size()));
    girmeyenler_->setText(QStringLiteral("Henüz girmeyenler (%1)").arg(secimler_.girmeyenSayisi()));
    hepsi_->setText(aramaVar ? QStringLiteral("Bulunanların hepsi") : QStringLiteral("Hepsi"));
    // The count cannot exceed the number of candidates. With 12 candidates and none of the
    // selected using the app, the hidden notice says 12, so its text is at least as long as for
    // the counts 1 to 12 and the reserved room suffices.
    const int kullanan = secimler_.kullananSeciliSayisi();
    uyari_->setVisible(kullanan > 0);
    // Hidden, it keeps the room of its longest text.
    uyari_->setMetin(QStringLiteral("Seçilenlerden ")
                     + QString::number(kullanan > 0 ? kullanan : int(secimler_.adaylar().size()))
                     + QStringLiteral(" kişi uygulamayı kullanıyor: eski şifreleri geçersiz olur. Telefonlarındaki açık "
                                      "oturum kapanmaz; yeniden girişte yeni şifre gerekir."));
    onay_->setText(QString::number(secimler_.seciliSayisi()) + QStringLiteral(" kişiye şifre ver"));
    // Needs at least one person and, when they share a password, eight characters. Three ticked
    // with a seven character password leave it off; switching to separate passwords turns it on,
    // since the hidden field is then disregarded.
    onay_->setEnabled(secimler_.seciliSayisi() > 0 && (ayri_ || sifre_->sifre().size() >= 8));
}

// --- IlerlemePenceresi

IlerlemePenceresi::IlerlemePenceresi(QWidget *ebeveyn, int toplam)
    : QDialog(ebeveyn, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , toplam_(toplam)
{
    setObjectName(QStringLiteral("ilerleme"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Toplu şifre ver"));
    setMinimumWidth(380);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(24, 22, 24, 22);
    d->setSpacing(12);
    cubuk_ = new QProgressBar(this);
    // QProgressBar shows a busy animation when minimum and maximum are both 0. With a total of 0
    // the range is therefore 0 to 1 and the bar stays empty, while the text reads 0 / 0.
    cubuk_->setRange(0, std::max(toplam, 1));
    cubuk_->setTextVisible(false);
    cubuk_->setFixedHeight(8);
    d->addWidget(cubuk_);
    metin_ = parca::yazi(QString(), 14, 500, this);
    metin_->setObjectName(QStringLiteral("metin"));
    d->addWidget(metin_);
    setSayac(0);
}

// `sayac` is the number finished so far, not an increment. Keep it between 0 and the total, as the
// bar ignores a value outside its range while the text would still print it.
void IlerlemePenceresi::setSayac(int sayac)
{
    cubuk_->setValue(sayac);
    metin_->setText(QStringLiteral("Şifreler veriliyor: %1 / %2").arg(sayac).arg(toplam_));
}

QString IlerlemePenceresi::metin() const
{
    return metin_->text();
}

// The flag is raised before accept(), so any close handling that accept() sets off is let through
// by reject() and closeEvent().
void IlerlemePenceresi::bitir()
{
    bitti_ = true;
    accept();
}

void IlerlemePenceresi::reject()
{
    // Neither Escape nor the window's close ends a run that is still going.
    if (bitti_)
        QDialog::reject();
}

// Ignoring the event keeps the window open when the system asks it to close during the run;
// bitir() is the way out.
void IlerlemePenceresi::closeEvent(QCloseEvent *olay)
{
    if (bitti_)
        QDialog::closeEvent(olay);
    else
        olay->ignore();
}

// --- TopluSonucPenceresi

TopluSonucPenceresi::TopluSonucPenceresi(QWidget *ebeveyn, QWidget *yer, const QString &okulKodu,
                                         QList<hesaplar::GirisBilgisi> girisler, QStringList hatalar)
    : QDialog(ebeveyn)
    , yer_(yer)
    , okulKodu_(okulKodu)
    , girisler_(std::move(girisler))
    , baslik_(girisler_.isEmpty() ? QStringLiteral("Şifre verilemedi")
                                  : QString::number(girisler_.size()) + QStringLiteral(" kişiye şifre verildi"))
{
    // The title was derived from the member girisler_, because the constructor's parameter had
    // already been moved from. Failures and successes can both be present, in which case the red
    // box stands above the table.
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("topluSonuc"), baslik_, 620);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(668);
    if (!hatalar.isEmpty()) {
        auto *kutu = new BilgiKutusu(QStringLiteral("Verilemeyenler (%1):\n").arg(hatalar.size()) + hatalar.join(QLatin1Char('\n')),
                                     kirmizi, Ikon::hata, this);
        kutu->setObjectName(QStringLiteral("verilemeyenler"));
        d->addWidget(kutu);
    }
    // parca::eylemler adds its row to `d` when called, so it is called after the table in one
    // branch and alone in the other; calling it here would put the buttons above the table.
    QHBoxLayout *eylemler = nullptr;
    if (!girisler_.isEmpty()) {
        d->addWidget(parca::ipucu(QStringLiteral("Okul kodu: ") + okulKodu_
                                      + QStringLiteral(". Giriş bilgilerini kesilip dağıtılacak kâğıt olarak yazdırın ya da "
                                                       "kopyalayın. Bu pencere kapanınca şifreler bir daha gösterilmez."),
                                  13, this));
        auto *tablo = new QTableWidget(int(girisler_.size()), 3, this);
        tablo->setObjectName(QStringLiteral("tablo"));
        tablo->setHorizontalHeaderLabels({QStringLiteral("Ad soyad"), QStringLiteral("Kullanıcı adı"), QStringLiteral("Şifre")});
        tablo->verticalHeader()->hide();
        tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tablo->setSelectionMode(QAbstractItemView::ContiguousSelection);
        for (int i = 0; i < girisler_.size(); ++i) {
            const hesaplar::GirisBilgisi &g = girisler_[i];
            // A long name or user name is cut with "…" by the column; its tooltip holds it whole.
            auto *ad = new QTableWidgetItem(g.ad);
            ad->setToolTip(duz_metin::ipucu(g.ad));
            tablo->setItem(i, 0, ad);
            auto *kullaniciAdi = new QTableWidgetItem(g.kullaniciAdi);
            kullaniciAdi->setToolTip(duz_metin::ipucu(g.kullaniciAdi));
            tablo->setItem(i, 1, kullaniciAdi);
            auto *sifre = new QTableWidgetItem(g.sifre);
            sifre->setFont(AppTheme::yazi(14, 800));
            tablo->setItem(i, 2, sifre);
        }
        const int genislik = 600;
        // Multiplying before dividing keeps the integer results useful: 600 * 3 / 7 is 257 and 600
        // * 24 / 70 is 205, whereas 3 / 7 alone would be 0. The stretched last column, the
        // password, takes the rest, about 138 of 600.
        tablo->setColumnWidth(0, genislik * 3 / 7);
        tablo->setColumnWidth(1, genislik * 24 / 70);
        tablo->horizontalHeader()->setStretchLastSection(true);
        tablo->setMaximumHeight(360);
        d->addWidget(tablo);

        eylemler = parca::eylemler(d);
        auto *kopya = ortak::dugme(QStringLiteral("Tümünü kopyala"), DugmeRolu::metin, Ikon::kopyala);
        kopya->setObjectName(QStringLiteral("tumunuKopyala"));
        connect(kopya, &QPushButton::clicked, this, [this] {
            kopyala(this, hesaplar::topluKopyaMetni(okulKodu_, girisler_),
                    QStringLiteral("Giriş bilgileri kopyalandı.") + panoUyarisi);
        });
        eylemler->addWidget(kopya);
        auto *pdf = ortak::dugme(QStringLiteral("Giriş kâğıtları (PDF)"), DugmeRolu::metin, Ikon::belge);
        pdf->setObjectName(QStringLiteral("kagitlar"));
        // The click starts the coroutine and returns when it first has to wait. The rest runs
        // after the slot has ended, which is why kagitlar() guards its own pointer.
        connect(pdf, &QPushButton::clicked, this, [this] { kagitlar(); });
        eylemler->addWidget(pdf);
    } else {
        eylemler = parca::eylemler(d);
    }
    parca::onay(this, eylemler, QStringLiteral("Tamam"));
}

QCoro::Task<> TopluSonucPenceresi::kagitlar()
{
    // The dialog deletes itself on closing and may be gone after either co_await. From the first
    // wait onwards, members are reached through `ben` after a check, not through `this`.
    QPointer<TopluSonucPenceresi> ben(this);
    Oturum &oturum = OturumKapsami::oku();
    const auto &profil = oturum.profil();
    // The logo is fetched when the profile says the school has one and the session does not hold
    // it yet. Without a profile the sheets are made without this step.
    if (profil && profil->okul.logoVar && !oturum.logo())
        co_await oturum.logoYukle();
    if (!ben || !ben->yer_)
        co_return;
    // The credentials and the school code are copied out, and the builder below captures the
    // copies by value. It can then produce the document without reaching back into the dialog,
    // even if that has been destroyed.
    QList<giris_bilgileri_pdf::Hesap> kartlar;
    for (const hesaplar::GirisBilgisi &g : std::as_const(ben->girisler_))
        kartlar.append({g.ad, g.kullaniciAdi, g.sifre});
    const QString kod = ben->okulKodu_;
    // The preview opens on the section's page; this dialog steps aside while
    // it is open and comes back with its passwords when it closes.
    ben->hide();
    const PdfKurucu kurucu = [kod, kartlar](const RaporBasligi &r) {
        return giris_bilgileri_pdf::girisBilgileriPdf(r, kod, kartlar);
    };
    co_await raporlar_ekrani::raporPdfAc(ben->yer_, QStringLiteral("Giris_Bilgileri"), kurucu);
    // Checked again, since the preview may have been open for long and the dialog's parent may
    // have been destroyed in the meantime, taking the dialog with it.
    if (ben)
        ben->show();
}
