#include "bilesenler/bolum_yigini.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"
#include "yardimci_tarama.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>

namespace {

// What a page shows, control by control: its kind, name and named
// ancestors, and its place among those of the same key, against what it
// says (text, tick, choice; a painted control by its picture).
using UcustakiGorunus = QMap<QString, QString>;

QString ucustakiGosterdigi(QWidget *w)
{
    // What only tells that work is going on comes and goes with it.
    if (qobject_cast<QProgressBar *>(w) || qobject_cast<NobetSaatiYukleniyor *>(w)
        || qobject_cast<OrtadaYukleniyor *>(w))
        return {};
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *d = qobject_cast<QAbstractButton *>(w))
        return d->isCheckable() ? d->text() + (d->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]")) : d->text();
    if (auto *e = qobject_cast<QLabel *>(w))
        return e->text();
    if (auto *k = qobject_cast<QComboBox *>(w))
        return k->currentText();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        return s->text();
    if (auto *m = qobject_cast<QTextEdit *>(w))
        return m->toPlainText();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    if (auto *v = qobject_cast<QAbstractItemView *>(w)) {
        QStringList satirlar;
        const QAbstractItemModel *m = v->model();
        for (int r = 0; m && r < m->rowCount(v->rootIndex()) && r < 300; ++r)
            satirlar << m->index(r, 0, v->rootIndex()).data().toString();
        return satirlar.join(QLatin1Char('\n'));
    }
    // A control of the program's own that paints what it shows (marks,
    // cards, cells): its picture.
    const bool kendi = !QString::fromLatin1(w->metaObject()->className()).startsWith(QLatin1Char('Q'));
    const auto cocuklar = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (kendi && std::none_of(cocuklar.begin(), cocuklar.end(), [](const QWidget *c) { return c->isVisible(); })) {
        const QImage resim = w->grab().toImage();
        return QStringLiteral("resim ") + QString::fromLatin1(QCryptographicHash::hash(
            QByteArrayView(resim.constBits(), resim.sizeInBytes()), QCryptographicHash::Md5).toHex().left(12));
    }
    return {};
}

// A control's kind, name and named ancestors up to `kok`.
QString ucustakiAnahtar(const QWidget *w, const QWidget *kok)
{
    QStringList zincir;
    for (const QWidget *a = w->parentWidget(); a && a != kok; a = a->parentWidget()) {
        if (!a->objectName().isEmpty() && !a->objectName().startsWith(QLatin1String("qt_")))
            zincir.prepend(a->objectName());
    }
    return QStringLiteral("%1 %2@%3")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), zincir.join(QLatin1Char('/')));
}

// What `secici` takes of it, when given.
UcustakiGorunus ucustakiGorunus(QWidget *kok, const std::function<bool(const QWidget *)> &secici = {})
{
    UcustakiGorunus g;
    if (!kok)
        return g;
    QHash<QString, int> sayac;
    for (QWidget *w : kok->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->objectName().startsWith(QLatin1String("qt_")) || (secici && !secici(w)))
            continue;
        const QString anahtar = ucustakiAnahtar(w, kok);
        const QString deger = ucustakiGosterdigi(w);
        if (!deger.isEmpty())
            g.insert(anahtar + QLatin1Char('#') + QString::number(sayac[anahtar]++), deger);
    }
    return g;
}

// The controls whose showing an edit changed, with what they showed after it
// (empty: gone).
UcustakiGorunus gorunusFarki(const UcustakiGorunus &once, const UcustakiGorunus &sonra)
{
    UcustakiGorunus d;
    for (auto it = sonra.begin(); it != sonra.end(); ++it) {
        if (once.value(it.key()) != it.value())
            d.insert(it.key(), it.value());
    }
    for (auto it = once.begin(); it != once.end(); ++it) {
        if (!sonra.contains(it.key()))
            d.insert(it.key(), QString());
    }
    return d;
}

QString ucustakiKisaMetin(QString metin)
{
    metin = metin.simplified();
    return metin.size() > 40 ? metin.left(39) + QStringLiteral("…") : metin;
}

} // namespace

// The in-flight sweep: what the user does while a save or a quiet refresh
// is on its way is not undone by its answer. It walks the shell as the
// colleague sweep does and finds every save: each write of a whole record,
// and each press that saved what was edited on its page. For each, on a
// fresh shell, the fake service holds the save's answer; the hand had typed
// half a word into the page's last text field before the press and types
// the rest after it, and edits every other field and row of the page it
// can; then the answer goes. The rest must have gone where the first half
// did, and the keyboard must not have moved to another field; every edit
// must still show, as unsaved; and the next press of the save must not ask
// "Kayıt başka bir yerden değişti" over the page's own save. For each page
// that reloads on the refresh signal, it holds the refresh's answers while
// it edits or marks something on the page, then lets them go. Either way
// the service must hold what was written before the answer and nothing
// more. It prints every save and page covered, and every loss one line
// each, naming the page, the write and the control.
class TstUcustakiTaramasi : public QObject
{
    Q_OBJECT

    using Json = tarama::Json;
    using Adim = tarama::Adim;
    using Yazma = tarama::Yazma;
    using Tarayici = tarama::Tarayici;

    std::unique_ptr<Tarayici> t_;
    // The screen the last write was tried on.
    QString ekran_;

    // Where the last press of a way starts.
    static qsizetype sonBasis(const QList<Adim> &adimlar)
    {
        qsizetype i = adimlar.size() - 1;
        while (i > 0 && adimlar[i].tur != Adim::bas)
            --i;
        return i;
    }

    // The kind of control a step presses, and the steps on the controls of
    // that kind beside it (the next row and the one before, the next day).
    static QString turu(const Adim &a) { return a.yer.section(QLatin1Char('#'), 0, -2); }
    static QList<QList<Adim>> yandakiler(const QList<Adim> &adimlar, const Adim &yerine)
    {
        QList<QList<Adim>> l;
        const int sira = yerine.yer.section(QLatin1Char('#'), -1).toInt();
        for (const int yan : {sira + 1, sira - 1}) {
            if (yan < 0)
                continue;
            QList<Adim> a = adimlar;
            a.first().yer = turu(yerine) + QLatin1Char('#') + QString::number(yan);
            a.first().anahtar.clear();
            l << a;
        }
        return l;
    }

    // Edits of the page that `y` is on, other than what the way to `y`
    // pressed: the page's edits the walk found on controls the way did not
    // press; the way's own presses on the page and the page's edits, on the
    // next control of their kind; last, the way's own presses again (the
    // next lesson removed, another unit added).
    QList<QList<Adim>> digerDuzenlemeler(const Yazma &y) const
    {
        QList<QList<Adim>> yoldakiler;
        QSet<QString> basilan;
        const qsizetype son = sonBasis(y.adimlar);
        // On a page opened over a section, its first press opened it.
        const qsizetype ilk = y.sayfa == y.yer() ? 0 : 1;
        for (qsizetype i = ilk; i < son;) {
            qsizetype j = i + 1;
            while (j < son && y.adimlar[j].tur != Adim::bas)
                ++j;
            if (y.adimlar[i].tur == Adim::bas) {
                basilan.insert(y.adimlar[i].yer);
                yoldakiler << y.adimlar.mid(i, j - i);
            }
            i = j;
        }
        QList<QList<Adim>> sayfadakiler;
        for (const Yazma &d : t_->duzenlemeler().value(y.sayfa)) {
            const QList<Adim> kendisi = d.adimlar.mid(d.kisaYer);
            if (!kendisi.isEmpty() && kendisi.first().tur == Adim::bas)
                sayfadakiler << kendisi;
        }
        QList<QList<Adim>> adaylar;
        QSet<QString> eklenen;
        const auto ekle = [&](const QList<Adim> &a) {
            const QString anahtar = a.first().anahtar + QLatin1Char('|') + a.first().yer;
            if (!eklenen.contains(anahtar)) {
                eklenen.insert(anahtar);
                adaylar << a;
            }
        };
        for (const QList<Adim> &d : std::as_const(sayfadakiler)) {
            if (!basilan.contains(d.first().yer))
                ekle(d);
        }
        for (const QList<Adim> &d : yoldakiler + sayfadakiler) {
            for (const QList<Adim> &yan : yandakiler(d, d.first()))
                ekle(yan);
        }
        for (const QList<Adim> &d : std::as_const(yoldakiler))
            ekle(d);
        return adaylar;
    }

    // After the answer was let go: whether the edit still shows (and holds as
    // unsaved, `kirlenmeli`), the page is the one edited, and the service
    // holds `veri` and nothing more; what went wrong, one line each.
    QStringList sonrasi(QPointer<QWidget> sayfa, const UcustakiGorunus &duzenlenen, bool kirlenmeli, const Json &veri,
                        qsizetype istekler)
    {
        SahteSunucu &sunucu = t_->ortam().sunucu;
        sunucu.yanitlariBirak();
        t_->bekle();
        QStringList kayip;
        if (!sayfa || sayfa != t_->ustSayfa()) {
            kayip << QStringLiteral("düzenlenen sayfa kapandı, düzenleme gitti");
        } else {
            const UcustakiGorunus simdi = ucustakiGorunus(sayfa);
            QStringList alanlar;
            for (auto it = duzenlenen.begin(); it != duzenlenen.end(); ++it) {
                if (simdi.value(it.key()) != it.value())
                    alanlar << QStringLiteral("%1: \"%2\" iken \"%3\"")
                                   .arg(it.key(), ucustakiKisaMetin(it.value()), ucustakiKisaMetin(simdi.value(it.key())));
            }
            if (alanlar.size() > 4) {
                const qsizetype kalan = alanlar.size() - 3;
                alanlar = alanlar.mid(0, 3);
                alanlar << QStringLiteral("ve %1 denetim daha").arg(kalan);
            }
            kayip << alanlar;
            if (kirlenmeli && !Tarayici::kirli(sayfa))
                kayip << QStringLiteral("düzenleme kaydedilmemiş görünmüyor");
        }
        if (sunucu.veri() != veri) {
            QStringList yazilanlar;
            const QList<SahteSunucu::Kayit> &k = sunucu.kayitlar();
            for (qsizetype i = istekler; i < k.size(); ++i) {
                if (k[i].yontem != QLatin1String("GET"))
                    yazilanlar << QStringLiteral("%1 %2 %3").arg(k[i].yontem, k[i].yol).arg(k[i].durum);
            }
            kayip << QStringLiteral("hizmetteki kayıt sonradan değişti (%1)")
                         .arg(yazilanlar.isEmpty() ? QStringLiteral("yazma yok") : yazilanlar.join(QStringLiteral(", ")));
        }
        return kayip;
    }

    // A field of the page being typed into when the save is pressed: what
    // stood in it then, and where the rest of the typing went.
    struct Yazi
    {
        QPointer<QWidget> alan;
        QString anahtar;
        UcustakiGorunus alanlar; // the page's text fields before the rest
    };

    // A field that takes text.
    static bool metinAlani(const QWidget *w)
    {
        return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
            || qobject_cast<const QTextEdit *>(w);
    }

    // The text fields of a page, keyed as `ucustakiGorunus` keys them.
    static UcustakiGorunus metinAlanlari(QWidget *sayfa) { return ucustakiGorunus(sayfa, metinAlani); }

    // One a hand can type into now.
    static bool yazilir(const QWidget *w)
    {
        if (!w->isVisible() || !w->isEnabled())
            return false;
        if (auto *e = qobject_cast<const QLineEdit *>(w))
            return !e->isReadOnly() && e->echoMode() == QLineEdit::Normal;
        if (auto *m = qobject_cast<const QPlainTextEdit *>(w))
            return !m->isReadOnly();
        if (auto *m = qobject_cast<const QTextEdit *>(w))
            return !m->isReadOnly();
        return false;
    }

    // Where the keyboard is: what a hand types goes there.
    QWidget *klavye() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget() : t_->kabuk()->focusWidget();
    }

    // Right before the save's press: the hand clicks into the page's last
    // field that takes text and types half a word.
    Yazi yazmayaBasla()
    {
        Yazi y;
        QWidget *sayfa = t_->ustSayfa();
        if (!sayfa || QApplication::activeModalWidget())
            return y;
        const QList<QWidget *> hepsi = sayfa->findChildren<QWidget *>();
        const auto alan = std::find_if(hepsi.rbegin(), hepsi.rend(), [](const QWidget *w) { return yazilir(w); });
        if (alan == hepsi.rend())
            return y;
        (*alan)->setFocus(Qt::OtherFocusReason);
        if (klavye() != *alan)
            return y;
        const UcustakiGorunus once = metinAlanlari(sayfa);
        QTest::keyClicks(*alan, QStringLiteral("Den"));
        const UcustakiGorunus fark = gorunusFarki(once, metinAlanlari(sayfa));
        if (fark.size() != 1)
            return y;
        y.alan = *alan;
        y.anahtar = fark.firstKey();
        return y;
    }

    // Right after the press: the rest of the word, where the keyboard is.
    // What went wrong: the keyboard taken to another field, the rest typed
    // there.
    QStringList yazmayiSurdur(Yazi &y)
    {
        QPointer<QWidget> sayfa = t_->ustSayfa();
        if (!y.alan || !sayfa || !sayfa->isAncestorOf(y.alan))
            return {};
        QStringList sorun;
        QWidget *simdi = klavye();
        y.alanlar = metinAlanlari(sayfa);
        if (simdi && simdi != y.alan && yazilir(simdi))
            sorun << QStringLiteral("basınca klavye yazılan alandan başka bir alana geçti");
        if (simdi)
            QTest::keyClicks(simdi, QStringLiteral("eme"));
        t_->bekle();
        if (!sayfa)
            return sorun << QStringLiteral("yazının devamı sayfayı kapattı");
        const UcustakiGorunus sonra = metinAlanlari(sayfa);
        const UcustakiGorunus fark = gorunusFarki(y.alanlar, sonra);
        for (auto it = fark.begin(); it != fark.end(); ++it) {
            if (it.key() != y.anahtar)
                sorun << QStringLiteral("yazının devamı başka bir alana gitti: %1 \"%2\"").arg(it.key(), ucustakiKisaMetin(it.value()));
        }
        y.alanlar = sonra;
        return sorun;
    }

    // One save: its answer held while the hand goes on typing in the field
    // it typed in before the press and edits every other field and row of
    // the page it can, then let go; then pressed again, which must not take
    // the save for a colleague's change.
    QStringList kayitSurerken(const Yazma &y, QString &durum)
    {
        ekran_.clear();
        SahteSunucu &sunucu = t_->ortam().sunucu;
        const QString rota = y.rota;
        qsizetype kayitYeri = -1;
        Yazi yazi;
        const Tarayici::Varis v = t_->git(y, [&] {
            sunucu.yanitlariBirak();
            sunucu.yanitlariTut([rota](const SahteSunucu::Kayit &k) { return k.yontem + QLatin1Char(' ') + k.kalip == rota; });
            yazi = yazmayaBasla();
            kayitYeri = sunucu.kayitlar().size();
            return true;
        });
        if (!v.sonuc) {
            sunucu.yanitlariBirak();
            return {QStringLiteral("kayda yeniden ulaşılamadı (%1)").arg(t_->yurutmeHatasi())};
        }
        const QList<SahteSunucu::Kayit> &k = sunucu.kayitlar();
        const bool gitti = std::any_of(k.begin() + kayitYeri, k.end(), [&](const SahteSunucu::Kayit &x) {
            return x.yontem + QLatin1Char(' ') + x.kalip == rota && x.durum >= 200 && x.durum < 300;
        });
        if (!gitti || sunucu.tutulanYanitlar() == 0) {
            sunucu.yanitlariBirak();
            return {QStringLiteral("kayıt yeniden gönderilmedi")};
        }
        // What the first save wrote.
        const Json ilkKayit = sunucu.veri();
        const qsizetype istekler = k.size();
        QPointer<QWidget> sayfa = t_->ustSayfa();
        ekran_ = sayfa ? QString::fromLatin1(sayfa->metaObject()->className()) : QString();
        // What the save's own control says (busy, what is left to save)
        // comes and goes with the save: no edit's. It may be disabled now.
        const QString basilan = v.yol->at(v.sonBasis).anahtar.section(QLatin1Char('#'), 0, -2);
        QString kendi;
        for (const QWidget *w : sayfa ? sayfa->findChildren<QWidget *>() : QList<QWidget *>()) {
            if (tarama::denetimAnahtari(w, false) == basilan) {
                kendi = ucustakiAnahtar(w, sayfa) + QLatin1Char('#');
                break;
            }
        }
        QStringList sorun = yazmayiSurdur(yazi);
        UcustakiGorunus duzenlenen;
        if (yazi.alan && yazi.alanlar.contains(yazi.anahtar))
            duzenlenen.insert(yazi.anahtar, yazi.alanlar.value(yazi.anahtar));
        // Every edit the page takes while it saves; why none took, when
        // none did.
        QStringList alinan;
        QStringList nedenler;
        const int sayfalar = t_->yigin() ? t_->yigin()->sayfaSayisi() : 0;
        for (const QList<Adim> &duzenleme : digerDuzenlemeler(y)) {
            const UcustakiGorunus once = ucustakiGorunus(sayfa);
            const std::optional<Tarayici::Sonuc> s = t_->yurut(duzenleme);
            // An edit that opened a page over this one: closed again.
            for (int i = 0; i < 3 && t_->yigin() && t_->yigin()->sayfaSayisi() > sayfalar; ++i) {
                BolumYigini::sayfaKapat(t_->ustSayfa());
                t_->bekle();
            }
            if (!sayfa || sayfa != t_->ustSayfa())
                break;
            UcustakiGorunus d = gorunusFarki(once, ucustakiGorunus(sayfa));
            if (!kendi.isEmpty())
                d.removeIf([&kendi](const auto &e) { return e.key().startsWith(kendi); });
            if (!s || d.isEmpty()) {
                const QList<QWidget *> hepsi = t_->kabuk()->findChildren<QWidget *>();
                const bool kapali = std::any_of(hepsi.begin(), hepsi.end(), [&](const QWidget *w) {
                    return w->isVisible() && !w->isEnabled() && tarama::denetimAnahtari(w, true) == turu(duzenleme.first());
                });
                nedenler << (t_->gozcu().mesgul() ? QStringLiteral("pencere açık")
                             : kapali             ? QStringLiteral("%1 kapalı").arg(duzenleme.first().ad)
                             : s                  ? QStringLiteral("%1 bir şey değiştirmedi").arg(duzenleme.first().ad)
                                                  : t_->yurutmeHatasi());
                continue;
            }
            alinan << duzenleme.first().ad;
            for (auto it = d.begin(); it != d.end(); ++it)
                duzenlenen.insert(it.key(), it.value());
        }
        if (duzenlenen.isEmpty()) {
            // The page takes nothing while it saves: nothing to lose.
            nedenler.removeDuplicates();
            durum = QStringLiteral("kayıt sürerken düzenlenemiyor (%1)").arg(nedenler.join(QStringLiteral(", ")));
            sunucu.yanitlariBirak();
            t_->bekle();
            return sorun;
        }
        QStringList yapilan;
        if (yazi.alan)
            yapilan << QStringLiteral("yazıldı");
        if (!alinan.isEmpty())
            yapilan << QStringLiteral("düzenlendi: ") + alinan.join(QStringLiteral(", "));
        durum = QStringLiteral("kayıt sürerken ") + yapilan.join(QStringLiteral("; "));
        sorun << sonrasi(sayfa, duzenlenen, !alinan.isEmpty(), ilkKayit, istekler);
        // The page's own save is no colleague's: the next press writes what
        // was edited meanwhile without asking.
        if (sayfa && sayfa == t_->ustSayfa() && Tarayici::kirli(sayfa)) {
            t_->gozcu().cakismaCevabi = QStringLiteral("vazgec");
            const std::optional<Tarayici::Sonuc> ikinci = t_->yurut(v.yol->mid(v.sonBasis));
            if (ikinci && ikinci->soru > 0)
                sorun << QStringLiteral("kendi kaydından sonraki kayıt \"Kayıt başka bir yerden değişti\" diye sordu");
        }
        return sorun;
    }

    // Holds the answers of the reads the refresh signal starts now on the
    // page in view, and gives how many; what is asked after goes on.
    int tazelemeyiTut(bool &tutuluyor)
    {
        SahteSunucu &sunucu = t_->ortam().sunucu;
        sunucu.yanitlariBirak();
        tutuluyor = true;
        sunucu.yanitlariTut([&tutuluyor](const SahteSunucu::Kayit &k) {
            return tutuluyor && k.yontem == QLatin1String("GET");
        });
        Tazeleme::simdi();
        t_->bekle(2000);
        tutuluyor = false;
        return sunucu.tutulanYanitlar();
    }

    // One page: its quiet refresh's answers held while `duzenle` edits, marks
    // or types on it, then let go. None when the page does not reload on the
    // refresh signal. `git` brings the page, runs its argument, then edits.
    std::optional<QStringList> tazelemeSurerken(const std::function<bool(const std::function<void()> &)> &git,
                                                bool kirletir, QString &ekran, QString &durum)
    {
        SahteSunucu &sunucu = t_->ortam().sunucu;
        bool tutuluyor = false;
        int tazelemeler = 0;
        UcustakiGorunus once;
        QPointer<QWidget> sayfa;
        const bool vardi = git([&] {
            tazelemeler = tazelemeyiTut(tutuluyor);
            sayfa = t_->ustSayfa();
            once = ucustakiGorunus(sayfa);
        });
        const auto birak = [&] {
            sunucu.yanitlariBirak();
            t_->bekle();
        };
        if (sayfa)
            ekran = QString::fromLatin1(sayfa->metaObject()->className());
        if (!vardi) {
            birak();
            return QStringList{QStringLiteral("sayfaya yeniden ulaşılamadı (%1)").arg(t_->yurutmeHatasi())};
        }
        if (tazelemeler == 0) {
            birak();
            return std::nullopt;
        }
        if (!sayfa || sayfa != t_->ustSayfa()) {
            birak();
            return QStringList{QStringLiteral("düzenleme sayfadan çıkardı")};
        }
        const UcustakiGorunus d = gorunusFarki(once, ucustakiGorunus(sayfa));
        if (d.isEmpty()) {
            durum = QStringLiteral("tazelenirken basılan görünür bir şey değiştirmedi");
            birak();
            return QStringList{};
        }
        durum = QStringLiteral("%1 okuma tutuldu").arg(tazelemeler);
        return sonrasi(sayfa, d, kirletir, sunucu.veri(), sunucu.kayitlar().size());
    }

    // The way to a press the walk found, for `tazelemeSurerken`.
    std::function<bool(const std::function<void()> &)> yoluyla(const Yazma &e)
    {
        return [this, e](const std::function<void()> &once) {
            return t_->git(e, [&once] {
                once();
                return true;
            }).sonuc.has_value();
        };
    }

    // Typing into the first field of a section's page that takes text;
    // `alan` names it.
    std::function<bool(const std::function<void()> &)> yazarak(const QString &bolum, const QStringList &sekmeler,
                                                               QString &alan)
    {
        return [this, bolum, sekmeler, &alan](const std::function<void()> &once) {
            if (!t_->sayfayaGit(bolum, sekmeler))
                return false;
            QLineEdit *e = nullptr;
            if (QWidget *sayfa = t_->ustSayfa()) {
                for (QLineEdit *aday : sayfa->findChildren<QLineEdit *>()) {
                    if (aday->isVisible() && aday->isEnabled() && !aday->isReadOnly()
                        && aday->echoMode() == QLineEdit::Normal) {
                        e = aday;
                        break;
                    }
                }
            }
            // Nothing to type into: as a page that does not reload.
            if (!e)
                return true;
            alan = QStringLiteral("yazı: ") + (e->placeholderText().isEmpty() ? e->objectName() : e->placeholderText());
            QPointer<QLineEdit> hedef = e;
            once();
            if (!hedef)
                return false;
            hedef->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(hedef, QStringLiteral("Deneme"), Qt::NoModifier, 80);
            t_->bekle();
            return true;
        };
    }

private Q_SLOTS:
    void initTestCase()
    {
        tarama::baslangic();
    }

    void cleanupTestCase()
    {
        t_.reset();
        tarama::bitis();
    }

    // Walks the shell for the writes, edits and marks of every page.
    void yazmalarBulunur()
    {
        t_ = std::make_unique<Tarayici>();
        QVERIFY2(t_->gez(), qPrintable(t_->hata()));
        QVERIFY(!t_->yazmalar().isEmpty());
    }

    // Every save, its answer held while the page is typed into and edited.
    void kayitSurerkenDuzenleme()
    {
        if (!t_ || t_->yazmalar().isEmpty())
            QSKIP("bütün kayıt yazan denetim bulunmadı");
        const QStringList sorunlar = t_->yazmalariDene(
            [this](const Yazma &y) {
                const std::optional<SahteSunucu::YazmaUcu> uc = t_->ucu(y.rota);
                return y.sayfayiKaydeder || (uc && uc->butun);
            },
            [this](const Yazma &y, QString &durum) { return kayitSurerken(y, durum); },
            [this](const Yazma &y) { return QStringLiteral("%1 | %2 (%3) | %4").arg(y.rota, y.yer(), ekran_, y.adimlar.last().ad); });
        QVERIFY2(sorunlar.isEmpty(), qPrintable(QStringLiteral("%1 sorun").arg(sorunlar.size())));
    }

    // Every page that reloads quietly, its refresh's answers held while the
    // page is edited or marked, or typed into.
    void tazelenirkenDuzenleme()
    {
        if (!t_)
            QSKIP("sayfalar gezilmedi");
        t_->sureyiBaslat();
        QStringList sayfalar = t_->duzenlemeler().keys();
        for (const QString &s : t_->isaretler().keys()) {
            if (!sayfalar.contains(s))
                sayfalar << s;
        }
        sayfalar.sort();
        QStringList sorunlar;
        QStringList denenen;
        QStringList tazelenmeyen;
        const auto dene = [&](const QString &yer, const QString &ne,
                              const std::function<bool(const std::function<void()> &)> &git, bool kirletir) {
            QString ekran;
            QString durum;
            const std::optional<QStringList> kayip = tazelemeSurerken(git, kirletir, ekran, durum);
            const QString satir = QStringLiteral("%1 (%2) | %3").arg(yer, ekran, ne);
            if (!kayip) {
                tazelenmeyen << satir;
                return;
            }
            denenen << yer;
            qInfo("%s | %s", qPrintable(satir), qPrintable(kayip->isEmpty() ? durum : kayip->join(QStringLiteral("; "))));
            for (const QString &x : *kayip)
                sorunlar << satir + QStringLiteral(": ") + x;
        };
        // An edit of the page, else a mark.
        QSet<QString> bolumSayfalari;
        for (const QString &sayfa : std::as_const(sayfalar)) {
            const QList<Yazma> duzenlemeler = t_->duzenlemeler().value(sayfa);
            const bool kirletir = !duzenlemeler.isEmpty();
            const Yazma e = kirletir ? duzenlemeler.first() : t_->isaretler().value(sayfa).first();
            if (e.kisaYer == 0)
                bolumSayfalari.insert(e.yer());
            const QString ne = (kirletir ? QStringLiteral("düzenleme: ") : QStringLiteral("işaret: ")) + e.adimlar.last().ad;
            dene(sayfa == e.yer() ? sayfa : e.yer() + QStringLiteral(" › açılan sayfa"), ne, yoluyla(e), kirletir);
        }
        // A section's page with nothing to edit or mark: typed into.
        for (const auto &[bolum, sekmeler] : t_->sayfalar()) {
            const QString yer = QStringList(QStringList{bolum} + sekmeler).join(QStringLiteral(" › "));
            if (bolumSayfalari.contains(yer) || sayfalar.contains(yer))
                continue;
            // Named by `yazarak` once it found the field.
            QString ne = QStringLiteral("yazı");
            dene(yer, ne, yazarak(bolum, sekmeler, ne), false);
        }
        t_->kapat();
        qInfo("sessiz tazelemesi ya da düzenlenecek bir şeyi olmayan sayfalar: %s",
              qPrintable(tazelenmeyen.join(QStringLiteral(", "))));
        qInfo("%lld sayfa denendi (%lld ms)", qlonglong(denenen.size()), qlonglong(t_->gecenMs()));
        tarama::sorunlariYaz(sorunlar);
        QVERIFY2(sorunlar.isEmpty(), qPrintable(QStringLiteral("%1 sorun").arg(sorunlar.size())));
    }
};

KAVROLA_TEST(TstUcustakiTaramasi)
#include "tst_ucustaki_taramasi.moc"
