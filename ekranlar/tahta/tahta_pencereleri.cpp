/*
 * Builds the dialogs behind the board screen and returns their answers through coroutines: adding
 * a board or an announcement, picking a date, confirming with a checkbox, showing a maintenance
 * code, asking for a link, waiting, and choosing an action for a board. The two request dialogs
 * share IstekPenceresi, which locks its buttons while a request runs, keeps the dialog open with
 * the error after a failure and accepts it after a success. A caller awaits the closing of a
 * dialog and gets an empty optional when it was dismissed. Answers are copied into shared storage
 * while the dialog is being accepted, because its widgets may be gone once the coroutine resumes.
 */
#include "ekranlar/tahta/tahta_pencereleri.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/tahta_parcalari.h"
#include "bilesenler/tarih_secici.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/tahta/tahta_verisi.h"
#include "theme/app_theme.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlock>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace {

using tema_renk::kirmizi;

QLabel *baslikEtiketi(const QString &metin, QWidget *ebeveyn)
{
    QLabel *b = ortak::etiket(metin, AppTheme::yazi(18, 700, -0.3), ortak::TemaRengi::yazi,
                              ebeveyn);
    b->setObjectName(QStringLiteral("baslik"));
    // Wrapping lets a long title grow downwards instead of forcing the dialog wider.
    b->setWordWrap(true);
    return b;
}

QLabel *aciklamaEtiketi(const QString &metin, QWidget *ebeveyn)
{
    QLabel *a = ortak::etiket(metin, AppTheme::yazi(13.5), ortak::TemaRengi::ikincilYazi, ebeveyn);
    a->setObjectName(QStringLiteral("aciklama"));
    a->setWordWrap(true);
    return a;
}

QVBoxLayout *pencereDuzeni(QDialog *pencere)
{
    auto *d = new QVBoxLayout(pencere);
    d->setContentsMargins(24, 22, 24, 18);
    d->setSpacing(12);
    return d;
}

QPushButton *dugme(const QString &metin, const QString &ad, QWidget *ebeveyn, bool ikincil = false)
{
    QPushButton *b = ortak::dugme(metin, ikincil ? DugmeRolu::metin : DugmeRolu::birincil, std::nullopt, std::nullopt,
                                  ebeveyn);
    b->setObjectName(ad);
    // QDialog makes its push buttons auto-default, so Return in a text field could press one of
    // them. With that off, Return does just what the field's own returnPressed connection asks
    // for.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *ikonluAlan(Ikon ikon, QWidget *ebeveyn)
{
    auto *alan = new QLineEdit(ebeveyn);
    alan->addAction(ortak::temaIkonu(ikon, ortak::TemaRengi::ikincilYazi), QLineEdit::LeadingPosition);
    return alan;
}

QLabel *alanEtiketi(const QString &metin, QWidget *buddy, QWidget *ebeveyn)
{
    QLabel *e = ortak::etiket(metin, AppTheme::yazi(12.5, 600), ortak::TemaRengi::vurguYazi, ebeveyn);
    // The buddy link ties the label to its field for assistive technology and for a mnemonic,
    // should the text ever carry one.
    e->setBuddy(buddy);
    return e;
}

// Opens a dialog that deletes itself when closed; the value its `sonuc`
// holds once accepted, none otherwise.
template <typename Pencere, typename Deger>
QCoro::Task<std::optional<Deger>> sonucuBekle(Pencere *pencere)
{
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    // Shared between this coroutine and the handler below, so the value outlives the dialog, which
    // deletes itself on closing.
    auto deger = std::make_shared<std::optional<Deger>>();
    // sonuc() is read at the moment of acceptance, while the dialog still exists. The result
    // therefore has to be stored before accept() is called; a rejected dialog leaves the optional
    // empty.
    QObject::connect(pencere, &QDialog::accepted, pencere, [deger, pencere] { *deger = pencere->sonuc(); });
    co_await ortak::pencereSonucu(pencere);
    co_return *deger;
}

// "Vazgeç" as a text button that closes the dialog with nothing.
QPushButton *vazgecDugmesi(PencereIskeleti &p)
{
    QPushButton *b = p.dugme(QStringLiteral("vazgec"), QStringLiteral("Vazgeç"), QDialog::Rejected);
    b->setAutoDefault(false);
    return b;
}

// An icon above the dialog's title, both centred.
void ikonluBaslik(PencereIskeleti &p, Ikon ikon)
{
    auto *etiket = new QLabel(p.pencere);
    etiket->setPixmap(ortak::ikonResmi(ikon, 28, p.renkler.vurguYazi));
    etiket->setAlignment(Qt::AlignHCenter);
    // Relies on the dialog's outer layout being a QVBoxLayout, since the cast is not checked, and
    // on a title label named "baslik" already being there, since the lookup below is used without
    // a null test. Call it after the scaffold is built.
    static_cast<QVBoxLayout *>(p.pencere->layout())->insertWidget(0, etiket);
    p.pencere->findChild<QLabel *>(QStringLiteral("baslik"))->setAlignment(Qt::AlignHCenter);
}

QWidget *pencereEbeveyni(QWidget *baglam)
{
    // Dialogs are parented to the whole window and not to the widget that asked, so they are
    // placed against the window. A null context gives a dialog without a parent.
    return baglam ? baglam->window() : nullptr;
}

} // namespace

// --- IstekPenceresi

IstekPenceresi::IstekPenceresi(const QString &ad, const QString &baslik, const QString &onay, QWidget *ebeveyn)
    : QDialog(ebeveyn)
{
    setObjectName(ad);
    setWindowTitle(baslik);
    setMinimumWidth(460);
    QVBoxLayout *d = pencereDuzeni(this);
    d->addWidget(baslikEtiketi(baslik, this));
    // An empty slot between the title and the error box. Subclasses fill it from their own
    // constructors, which run after this one, and their fields still land above the error and the
    // buttons.
    alanlar_ = new QVBoxLayout;
    alanlar_->setSpacing(10);
    d->addLayout(alanlar_);
    hata_ = new BilgiKutusu(QString(), kirmizi, Ikon::hata, this);
    hata_->setObjectName(QStringLiteral("hata"));
    hata_->hide();
    d->addWidget(hata_);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    vazgec_ = dugme(QStringLiteral("Vazgeç"), QStringLiteral("vazgec"), this, true);
    onay_ = dugme(onay, QStringLiteral("onay"), this);
    dugmeler->addWidget(vazgec_);
    dugmeler->addWidget(onay_);
    d->addLayout(dugmeler);
    // Cancelling is the same for both subclasses and is wired here. The confirming button is left
    // unconnected, and each subclass ties it to its own request.
    connect(vazgec_, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> IstekPenceresi::hata() const
{
    // isHidden() tells whether the box itself was hidden, whereas isVisible() would also be false
    // while the dialog has not been shown yet. An error is thus reported even for a dialog that is
    // not on screen.
    return hata_->isHidden() ? std::nullopt : std::optional(hata_->metin());
}

void IstekPenceresi::mesgulAyarla(bool mesgul)
{
    // Disabling the buttons does not stop the other controls, so handlers such as
    // DuyuruPenceresi::suresiz() ask mesgul() for themselves.
    mesgul_ = mesgul;
    onay_->setEnabled(!mesgul);
    vazgec_->setEnabled(!mesgul);
}

void IstekPenceresi::basla()
{
    mesgulAyarla(true);
    // The error of the previous attempt goes away at once, so it is not read as the outcome of the
    // one now running.
    hata_->hide();
}

void IstekPenceresi::bitti(std::exception_ptr hata)
{
    // The buttons come back before the outcome is looked at, so after a failure the user can try
    // again with the typed text still in place.
    mesgulAyarla(false);
    if (!hata) {
        // A null exception pointer means success. accept() emits accepted() synchronously and
        // sonucuBekle() copies the result there, so the subclass must have stored it by now.
        accept();
        return;
    }
    hata_->setMetin(api::hataMetni(hata));
    hata_->show();
}

// --- TahtaEklePenceresi

TahtaEklePenceresi::TahtaEklePenceresi(Oturum &oturum, QWidget *ebeveyn)
    : IstekPenceresi(QStringLiteral("tahta_ekle"), QStringLiteral("Etkileşimli tahta ekle"), QStringLiteral("Ekle"),
                     ebeveyn)
    , oturum_(oturum)
{
    QVBoxLayout *d = alanlar();
    d->addWidget(aciklamaEtiketi(QStringLiteral("Kilit programı kurulu tahtanın ekranında bir karekod ve altında 8 harfli "
                                                "bir kod görünür. O kodu buraya yazın."),
                                 this));

    kod_ = ikonluAlan(Ikon::baglanti, this);
    kod_->setObjectName(QStringLiteral("kod"));
    // The board shows 8 letters; longer text is cut, nothing else is checked.
    kod_->setMaxLength(kodUzunlugu);
    kod_->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    kod_->setAccessibleName(QStringLiteral("Tahtadaki kod"));
    d->addWidget(alanEtiketi(QStringLiteral("Tahtadaki kod"), kod_, this));
    d->addWidget(kod_);

    ad_ = ikonluAlan(Ikon::tahta, this);
    ad_->setObjectName(QStringLiteral("ad"));
    ad_->setMaxLength(adUzunlugu);
    ad_->setPlaceholderText(QStringLiteral("Örn. 10-A, Fizik Lab."));
    ad_->setInputMethodHints(Qt::ImhUppercaseOnly);
    ad_->setAccessibleName(QStringLiteral("Tahtanın adı"));
    d->addWidget(alanEtiketi(QStringLiteral("Tahtanın adı"), ad_, this));
    d->addWidget(ad_);
    // The starting text is written out by hand because textChanged does not fire for a field that
    // starts empty. Later texts take the limit from adUzunlugu, so a change of the limit has to
    // reach both places.
    QLabel *sayac = ortak::etiket(QStringLiteral("0/40"), AppTheme::yazi(11.5), ortak::TemaRengi::ikincilYazi, this);
    sayac->setObjectName(QStringLiteral("sayac"));
    sayac->setAlignment(Qt::AlignRight);
    // Counts the text as typed, blanks included, while ekle() sends it trimmed: two blanks
    // followed by "10-A" show as 6 but are sent as 4 characters.
    connect(ad_, &QLineEdit::textChanged, sayac,
            [sayac](const QString &t) { sayac->setText(QStringLiteral("%1/%2").arg(t.size()).arg(adUzunlugu)); });
    d->addWidget(sayac);
    // Return submits from the name field; in the code field it has no handler here. The returned
    // task can be dropped, since a QCoro task starts at once and runs on without its handle.
    connect(ad_, &QLineEdit::returnPressed, this, [this] { ekle(); });
    connect(onayDugmesi(), &QPushButton::clicked, this, [this] { ekle(); });
    kod_->setFocus();
}

QCoro::Task<std::optional<Json>> TahtaEklePenceresi::ac(QWidget *baglam, Oturum &oturum)
{
    // Created with new and not deleted here: sonucuBekle() sets WA_DeleteOnClose, so the dialog
    // frees itself. This function is no coroutine and simply passes that task on.
    return sonucuBekle<TahtaEklePenceresi, Json>(new TahtaEklePenceresi(oturum, pencereEbeveyni(baglam)));
}

QCoro::Task<> TahtaEklePenceresi::ekle()
{
    // The texts are copied when the button is pressed, so typing during the request does not
    // change what is sent. The session is held by reference and has to outlive the request.
    std::function<QCoro::Task<Json>()> istek = [&oturum = oturum_, kod = kod_->text().trimmed(),
                                                ad = ad_->text().trimmed()] {
        return tahta_istekleri::tahtaEkle(oturum, kod, ad);
    };
    // The second function stores the server's answer in sonuc_, which is what ac() returns to its
    // caller once the dialog is accepted.
    return gonder<Json>(std::move(istek), [this](Json tahta) { sonuc_ = std::move(tahta); });
}

// --- DuyuruPenceresi

DuyuruPenceresi::DuyuruPenceresi(Oturum &oturum, QWidget *ebeveyn, Saat saat)
    : IstekPenceresi(QStringLiteral("duyuru_ekle"), QStringLiteral("Duyuru ekle"), QStringLiteral("Ekle"), ebeveyn)
    , oturum_(oturum)
    , saat_(std::move(saat))
{
    setMinimumWidth(480);
    // The picker is held as a replaceable function, so tarihSec() can run without opening the real
    // calendar.
    tarihSecici_ = [this](QDate ilk, QDate enErken, QDate enGec) {
        return tahta_pencereleri::tarihSec(this, ilk, enErken, enGec);
    };
    QVBoxLayout *d = alanlar();
    metin_ = new QPlainTextEdit(this);
    metin_->setObjectName(QStringLiteral("metin"));
    metin_->setPlaceholderText(QStringLiteral("Örn. Yarın 14.00'te veli toplantısı var."));
    // Tab moves on to the next control instead of being typed into the announcement, so the
    // keyboard can leave the editor.
    metin_->setTabChangesFocus(true);
    const int satir = QFontMetrics(metin_->font()).lineSpacing();
    // Text height alone would cut off the last line, so the document margin and the frame are
    // added for both edges. With a line of 18, a margin of 4 and a frame of 1, this is 8 + 2 = 10,
    // and the editor grows from 3 lines (64) to 6 lines (118).
    const int pay = int(metin_->document()->documentMargin() * 2) + metin_->frameWidth() * 2;
    metin_->setMinimumHeight(satir * 3 + pay);
    metin_->setMaximumHeight(satir * 6 + pay);
    d->addWidget(metin_);
    sayac_ = ortak::etiket(QStringLiteral("0/300"), AppTheme::yazi(11.5), ortak::TemaRengi::ikincilYazi, this);
    sayac_->setObjectName(QStringLiteral("sayac"));
    sayac_->setAlignment(Qt::AlignRight);
    d->addWidget(sayac_);
    connect(metin_, &QPlainTextEdit::textChanged, this, [this] {
        // Typed or pasted text beyond the limit is cut where it went over.
        const QString t = metin_->toPlainText();
        if (t.size() > enUzunluk) {
            QTextCursor imlec = metin_->textCursor();
            // setPlainText() puts the cursor back at the start, so its place is kept first and
            // held within the shortened text. With a limit of 300 and 305 characters, a cursor at
            // 305 goes to 300, while one at 120 stays there and the surplus is still taken from
            // the end.
            const int konum = std::min(imlec.position(), enUzunluk);
            metin_->setPlainText(t.left(enUzunluk));
            imlec = metin_->textCursor();
            imlec.setPosition(konum);
            metin_->setTextCursor(imlec);
            // setPlainText() has already fired textChanged and run this handler again with the
            // shortened text. That inner run set the counter, so writing the old, longer length
            // here would be wrong.
            return;
        }
        sayac_->setText(QStringLiteral("%1/%2").arg(t.size()).arg(enUzunluk));
    });

    auto *cipler = new QHBoxLayout;
    cipler->setSpacing(8);
    const QColor vurgu = AppColors::accentText(this);
    suresiz_ = new SelectPill(QStringLiteral("Süresiz"), vurgu, true, std::nullopt, this);
    suresiz_->setObjectName(QStringLiteral("suresiz"));
    tarih_ = new SelectPill(QStringLiteral("Bitiş tarihi seç"), vurgu, false, Ikon::saat, this);
    tarih_->setObjectName(QStringLiteral("tarih"));
    connect(suresiz_, &QAbstractButton::clicked, this, &DuyuruPenceresi::suresiz);
    connect(tarih_, &QAbstractButton::clicked, this, [this] { tarihSec(); });
    cipler->addWidget(suresiz_);
    cipler->addWidget(tarih_);
    cipler->addStretch();
    d->addLayout(cipler);
    connect(onayDugmesi(), &QPushButton::clicked, this, [this] { kaydet(); });
    metin_->setFocus();
}

QCoro::Task<std::optional<QList<tahta::Duyuru>>> DuyuruPenceresi::ac(QWidget *baglam, Oturum &oturum)
{
    return sonucuBekle<DuyuruPenceresi, QList<tahta::Duyuru>>(new DuyuruPenceresi(oturum, pencereEbeveyni(baglam)));
}

void DuyuruPenceresi::cipleriGuncelle()
{
    // Both pills are derived from bitis_ alone, so exactly one of them is marked whatever was
    // clicked. Change bitis_ first and then call this.
    suresiz_->setSecili(!bitis_);
    tarih_->setSecili(bitis_.has_value());
    tarih_->setText(bitis_ ? tahta::gunuMetni(*bitis_) : QStringLiteral("Bitiş tarihi seç"));
    // The date and the prompt differ in width, so the layout is told to ask for the pill's size
    // again.
    tarih_->updateGeometry();
}

void DuyuruPenceresi::suresiz()
{
    // A running request has already copied the end date; changing it now would leave the dialog
    // showing something other than what was sent.
    if (mesgul())
        return;
    bitis_.reset();
    cipleriGuncelle();
}

QCoro::Task<> DuyuruPenceresi::tarihSec()
{
    if (mesgul())
        co_return;
    // The dialog may be destroyed while the calendar is open. After the co_await the members are
    // reached through this pointer, and not through this, once it has been found non-null.
    QPointer<DuyuruPenceresi> ben(this);
    // The clock is read once, so the suggested day and both limits agree even if midnight passes
    // between the lines.
    const QDateTime simdi = saat_();
    // Opens on the day chosen earlier, or on today when there is none. The range runs from today
    // to 365 days ahead, both ends included.
    const std::optional<QDate> secilen =
        co_await tarihSecici_(bitis_.value_or(simdi.date()), simdi.date(), simdi.addDays(365).date());
    // Dismissing the calendar keeps the earlier choice, be it a date or none.
    if (!ben || !secilen)
        co_return;
    ben->bitis_ = *secilen;
    ben->cipleriGuncelle();
}

QCoro::Task<> DuyuruPenceresi::kaydet()
{
    // The text is trimmed here, while the counter includes blanks at the ends. An unset end date
    // is passed on as unset, which is the "Süresiz" choice.
    std::function<QCoro::Task<QList<tahta::Duyuru>>()> istek =
        [&oturum = oturum_, metin = metin_->toPlainText().trimmed(), bitis = bitis_] {
            return tahta_istekleri::duyuruEkle(oturum, metin, bitis);
        };
    return gonder<QList<tahta::Duyuru>>(std::move(istek),
                                        [this](QList<tahta::Duyuru> liste) { sonuc_ = std::move(liste); });
}

namespace tahta_pencereleri {

QCoro::Task<std::optional<QDate>> tarihSec(QWidget *baglam, QDate ilk, QDate enErken, QDate enGec)
{
    PencereIskeleti p(baglam, QStringLiteral("tarih_secici"), QStringLiteral("Bitiş tarihi"), false, 380);
    p.yazi(QStringLiteral("Duyurunun gösterileceği son günü seçin."), QStringLiteral("aciklama"), 400, true);
    auto *takvim = new Takvim(enErken, enGec, p.ic());
    // A day chosen earlier can lie outside the range, for example yesterday when the dialog stayed
    // open past midnight; it is then moved to the nearest limit. std::clamp requires enErken not
    // to be later than enGec.
    takvim->setSelectedDate(std::clamp(ilk, enErken, enGec));
    p.govde->addWidget(takvim);
    vazgecDugmesi(p);
    p.dugme(QStringLiteral("tamam"), QStringLiteral("Tamam"), QDialog::Accepted);
    // Double-clicking a day or pressing Enter on it accepts the dialog just as "Tamam" does.
    QObject::connect(takvim, &QCalendarWidget::activated, p.pencere, &QDialog::accept);
    auto secilen = std::make_shared<std::optional<QDate>>();
    // The day is read on acceptance and not on each click in the calendar, so "Vazgeç" returns
    // nothing even after another day was marked.
    QObject::connect(p.pencere, &QDialog::accepted, takvim, [secilen, takvim] { *secilen = takvim->selectedDate(); });
    co_await ortak::pencereSonucu(p.pencere);
    co_return *secilen;
}

QCoro::Task<std::optional<bool>> kutuluSor(QWidget *baglam, KutuluSoru soru)
{
    PencereIskeleti p(baglam, QStringLiteral("kutulu_soru"), soru.baslik, false, 440);
    ikonluBaslik(p, soru.ikon);
    p.yazi(soru.metin, QStringLiteral("aciklama"), 400, true);
    auto *kutu = new QCheckBox(soru.kutu, p.ic());
    kutu->setObjectName(QStringLiteral("kutu"));
    p.govde->addWidget(kutu);
    QLabel *kutuSatiri = p.yazi(soru.kutuSatiri, QString(), 400, true);
    // The indent sets the line under the checkbox's text, so it reads as an explanation of the
    // box.
    kutuSatiri->setContentsMargins(26, 0, 0, 0);
    QPushButton *vazgec = vazgecDugmesi(p);
    QPushButton *onay = p.dugme(QStringLiteral("onay"), soru.dugme, QDialog::Accepted, soru.kirmizi);
    // A stray Return or Space never renews the codes or takes a board out:
    // the keyboard starts on "Vazgeç", and only a click or a key on the
    // confirming button itself goes ahead.
    onay->setAutoDefault(false);
    vazgec->setDefault(true);
    vazgec->setFocus(Qt::OtherFocusReason);
    // Three outcomes: empty when cancelled, false when confirmed with the box clear, true when
    // confirmed with it ticked. A caller has to test for a value before reading the bool, or a
    // cancel and a clear box look alike.
    auto isaretli = std::make_shared<std::optional<bool>>();
    QObject::connect(p.pencere, &QDialog::accepted, kutu, [isaretli, kutu] { *isaretli = kutu->isChecked(); });
    co_await ortak::pencereSonucu(p.pencere);
    co_return *isaretli;
}

QCoro::Task<> bakimSifresiGoster(QWidget *baglam, const QString &tahtaAdi, const QString &sifre, int saat)
{
    // The name and the code arrive by reference in a coroutine, so they are used before the
    // co_await alone. Reading them after it would depend on the caller keeping both strings alive
    // until the dialog closes.
    PencereIskeleti p(baglam, QStringLiteral("bakim_sifresi"), tahtaAdi + QStringLiteral(": bakım ve kaldırma şifresi"),
                      false, 440);
    ikonluBaslik(p, Ikon::bakim);
    auto *rakamlar = new SifreRakamlari(sifre, 30, p.ic());
    rakamlar->setObjectName(QStringLiteral("sifre"));
    rakamlar->setAlignment(Qt::AlignHCenter);
    p.govde->addWidget(rakamlar);
    p.yazi(tahta::bakimMetni(saat), QStringLiteral("aciklama"), 400, true)->setAlignment(Qt::AlignHCenter);
    p.dugme(QStringLiteral("kapat"), QStringLiteral("Kapat"), QDialog::Accepted);
    co_await ortak::pencereSonucu(p.pencere);
}

QCoro::Task<std::optional<QString>> baglantiSor(QWidget *baglam, QString tahtaAdi, QString pano)
{
    PencereIskeleti p(baglam, QStringLiteral("baglanti_sor"), QStringLiteral("Bağlantıyı tahtada aç"), false, 480);
    // The board it opens on: the list may have changed under the sheet.
    p.yazi(tahtaAdi, QStringLiteral("tahta_adi"), 700);
    p.yazi(QStringLiteral("YouTube ya da başka bir web bağlantısı tahtanın tarayıcısında açılır; buradan oynatıp "
                          "duraklatabilirsiniz."),
           QStringLiteral("aciklama"), 400, true);
    QLineEdit *alan = ikonluAlan(Ikon::baglanti, p.ic());
    alan->setObjectName(QStringLiteral("adres"));
    alan->setPlaceholderText(QStringLiteral("https://…"));
    alan->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    alan->setAccessibleName(QStringLiteral("Bağlantı"));
    // The field starts with whatever panodanBaglanti() makes of the clipboard text, and the user
    // can still edit or replace it.
    alan->setText(tahta::panodanBaglanti(pano));
    p.govde->addWidget(alan);
    vazgecDugmesi(p);
    p.dugme(QStringLiteral("ac"), QStringLiteral("Aç"), QDialog::Accepted);
    QObject::connect(alan, &QLineEdit::returnPressed, p.pencere, &QDialog::accept);
    auto adres = std::make_shared<std::optional<QString>>();
    // Blanks at the ends are dropped, and a field left blank gives the same empty result as
    // "Vazgeç". The form of the address is not checked here.
    QObject::connect(p.pencere, &QDialog::accepted, alan, [adres, alan] {
        const QString metin = alan->text().trimmed();
        if (!metin.isEmpty())
            *adres = metin;
    });
    alan->setFocus();
    co_await ortak::pencereSonucu(p.pencere);
    co_return *adres;
}

// --- BeklemePenceresi

BeklemePenceresi::BeklemePenceresi(const QString &mesaj, QWidget *ebeveyn)
    : QDialog(ebeveyn, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("bekleme"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Modal, with Escape and the window's close button both ignored below, so the user cannot
    // dismiss it. Whoever opens it must call kapat() on success and on failure alike, or the
    // window stays blocked.
    setModal(true);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(36, 30, 36, 30);
    auto *saat = new NobetSaatiYukleniyor(64, mesaj, this);
    d->addWidget(saat, 0, Qt::AlignHCenter);
    mesaj_ = saat->aciklamaEtiketi();
}

QString BeklemePenceresi::mesaj() const
{
    return mesaj_ ? mesaj_->text() : QString();
}

void BeklemePenceresi::kapat()
{
    // close() would be refused by closeEvent(), while done() does not go through it.
    // WA_DeleteOnClose then frees the dialog, so a plain pointer to it must not be used
    // afterwards.
    done(QDialog::Accepted);
}

void BeklemePenceresi::keyPressEvent(QKeyEvent *olay)
{
    // QDialog would turn Escape into reject() and end the wait early; other keys keep their usual
    // handling.
    if (olay->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(olay);
}

// Only a close from outside the dialog arrives here (the window's close
// button); closing through done() does not.
void BeklemePenceresi::closeEvent(QCloseEvent *olay)
{
    olay->ignore();
}

// --- The action sheet

QList<Islem> islemler(const tahta::TahtaKaydi &tahta, const std::optional<QString> &enYeniSurum)
{
    // Works out the title, the line and the availability of the update entry together, so the
    // three agree for this board.
    const tahta::Guncelleme g = tahta::guncelleme(tahta, enYeniSurum);
    // The sheet shows the entries in this order. The first text is the key that islemSec() returns
    // and also names the button, "dosya" giving "islem_dosya", so renaming one touches both uses.
    // The trailing flags go by position: an entry that sets a later one must spell out those
    // before it.
    return {
        {QStringLiteral("dosya"), QStringLiteral("Dosyayı tahtada aç"),
         QStringLiteral("PDF, Word, PowerPoint ya da görseli tahtada açıp uzaktan sayfa / slayt çevirirsiniz"),
         Ikon::belge, false, true},
        {QStringLiteral("baglanti"), QStringLiteral("Bağlantıyı tahtada aç"),
         QStringLiteral("YouTube ya da başka bir bağlantıyı tahtada açıp yönetirsiniz"), Ikon::baglanti, false, true},
        {QStringLiteral("ac"), QStringLiteral("Kilidi aç"), QString(), Ikon::kilitAcik},
        {QStringLiteral("kilitle"), QStringLiteral("Kilitle"), QString(), Ikon::kilit},
        {QStringLiteral("yeniden_baslat"), QStringLiteral("Yeniden başlat"), QString(), Ikon::yenile, false, false,
         true, true},
        {QStringLiteral("kapat"), QStringLiteral("Kapat"), QString(), Ikon::guc},
        {QStringLiteral("ad"), QStringLiteral("Adını değiştir"), QString(), Ikon::kalem},
        {QStringLiteral("bakim"), QStringLiteral("Bakım ve kaldırma şifresi"), QString(), Ikon::bakim},
        {QStringLiteral("guncelle"), g.baslik, g.satir, Ikon::guncelleme, false, false, g.yeniVar},
        {QStringLiteral("kaldir"), QStringLiteral("Programı kaldır"),
         QStringLiteral("Kilit programını tahtadan kaldırır ve tahtayı okuldan çıkarır"), Ikon::cop, true},
        {QStringLiteral("cikar"), QStringLiteral("Okuldan çıkar"), tahta::cikarSatiri(tahta), Ikon::baglantiKes,
         true},
    };
}

namespace {

// One entry of the sheet: icon, title and its line.
QPushButton *islemDugmesi(const Islem &islem, QWidget *ebeveyn)
{
    auto *b = new QPushButton(ebeveyn);
    b->setObjectName(QStringLiteral("islem_") + islem.anahtar);
    b->setCursor(Qt::PointingHandCursor);
    b->setEnabled(islem.etkin);
    // The button has no text of its own, as its title sits in a child label, so a screen reader
    // needs the name set here.
    b->setAccessibleName(islem.baslik);
    // A push button sizes itself by its own text and icon and not by a layout placed inside it, so
    // the height is given outright: 58 for a title with a line below, 44 for a title alone.
    b->setStyleSheet(QStringLiteral("QPushButton { min-height: %1px; border-radius: 12px; }")
                         .arg(islem.satir.isEmpty() ? 44 : 58));
    ortak::rolVer(b, DugmeRolu::metin, islem.kirmizi ? std::optional(kirmizi) : std::nullopt);
    auto *d = new QHBoxLayout(b);
    d->setContentsMargins(16, 6, 16, 6);
    d->setSpacing(14);
    auto *ikon = new QLabel(b);
    // The red stays red; the others take their role's colour again on a
    // switch of the theme.
    if (islem.kirmizi && islem.etkin)
        ikon->setPixmap(ortak::ikonResmi(islem.ikon, 22, kirmizi));
    else
        ortak::ikonVer(ikon, islem.ikon, 22,
                       !islem.etkin       ? ortak::TemaRengi::ikincilYazi
                       : islem.vurgulu    ? ortak::TemaRengi::vurguYazi
                                          : ortak::TemaRengi::yazi);
    // Hover, press and release go to the button beneath, so the whole entry reacts as one surface.
    // The labels of the title and the line are treated alike.
    ikon->setAttribute(Qt::WA_TransparentForMouseEvents);
    d->addWidget(ikon);
    auto *yazilar = new QVBoxLayout;
    yazilar->setSpacing(2);
    QLabel *baslik = ortak::etiket(islem.baslik, AppTheme::yazi(14.5, 600), ortak::TemaRengi::yazi, b);
    // A palette colour does not hold inside the button: the red title is
    // held by the label's style sheet.
    if (islem.kirmizi)
        baslik->setStyleSheet(QStringLiteral("color: %1;").arg(kirmizi.name()));
    baslik->setAttribute(Qt::WA_TransparentForMouseEvents);
    yazilar->addWidget(baslik);
    if (!islem.satir.isEmpty()) {
        QLabel *satir = ortak::etiket(islem.satir, AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, b);
        satir->setObjectName(QStringLiteral("satir"));
        satir->setAttribute(Qt::WA_TransparentForMouseEvents);
        yazilar->addWidget(satir);
    }
    d->addLayout(yazilar, 1);
    return b;
}

} // namespace

QCoro::Task<std::optional<QString>> islemSec(QWidget *baglam, const tahta::TahtaKaydi &tahta,
                                             const QList<Islem> &islemler)
{
    // tahta and islemler are references in a coroutine and are read before the co_await alone;
    // what the click handlers need later is captured by value.
    QWidget *ana = pencereEbeveyni(baglam);
    QPointer<QDialog> pencere = new QDialog(ana, Qt::Dialog | Qt::FramelessWindowHint);
    pencere->setObjectName(QStringLiteral("tahta_islemleri"));
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    pencere->setWindowTitle(tahta.ad);
    auto *dis = new QVBoxLayout(pencere);
    dis->setContentsMargins(0, 0, 0, 0);
    auto *kaydirma = new QScrollArea(pencere);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dis->addWidget(kaydirma);
    auto *icerik = new QWidget;
    auto *d = new QVBoxLayout(icerik);
    d->setContentsMargins(12, 18, 12, 14);
    d->setSpacing(2);
    auto *baslik = new QHBoxLayout;
    baslik->setContentsMargins(16, 0, 16, 10);
    baslik->setSpacing(12);
    baslik->addWidget(new DurumNoktasi(tahta.cevrimici, icerik));
    // A long name ends in "…" with the whole name as its tooltip: the sheet
    // never scrolls sideways.
    auto *ad = new ortak::KisalanEtiket(tahta.ad, icerik);
    ad->setTextFormat(Qt::PlainText);
    ad->setFont(AppTheme::yazi(20, 700));
    ortak::temaRengiVer(ad, ortak::TemaRengi::yazi);
    ad->setObjectName(QStringLiteral("ad"));
    baslik->addWidget(ad, 1);
    d->addLayout(baslik);

    auto secilen = std::make_shared<std::optional<QString>>();
    for (const Islem &islem : islemler) {
        if (islem.ayracOnce) {
            d->addWidget(ortak::ayrac(icerik));
        }
        QPushButton *b = islemDugmesi(islem, icerik);
        // The key is stored before accept() closes the sheet, so it is there when the coroutine
        // resumes. Closing the sheet any other way leaves the result empty.
        QObject::connect(b, &QPushButton::clicked, pencere, [secilen, anahtar = islem.anahtar, p = pencere.data()] {
            *secilen = anahtar;
            p->accept();
        });
        d->addWidget(b);
    }
    d->addStretch();
    // Until now the content had no parent; the scroll area takes ownership of it here, after its
    // layout has been filled.
    kaydirma->setWidget(icerik);

    // Rises from the foot of the window, within its bounds.
    if (ana) {
        // Leaves 16 on either side in a narrow window: a width of 500 gives 468, while 1000 gives
        // the full 560.
        const int genislik = std::min(560, ana->width() - 32);
        // At most 85 percent of the window's height, beyond which the content scrolls. In a window
        // 800 high, content needing 704 is held to 680.
        const int yukseklik = std::min(icerik->sizeHint().height() + 4, int(ana->height() * 0.85));
        pencere->resize(genislik, yukseklik);
        // A dialog is positioned in screen coordinates, hence the mapping. In a window of 1000 by
        // 800, a sheet of 560 by 680 starts at 220, 120, centred and resting on the bottom edge.
        const QPoint sol = ana->mapToGlobal(QPoint((ana->width() - genislik) / 2, ana->height() - yukseklik));
        pencere->move(sol);
    }
    co_await ortak::pencereSonucu(pencere);
    co_return *secilen;
}

} // namespace tahta_pencereleri
