#include "ekranlar/mesem/webview_emesem_sayfasi.h"

#include "cekirdek/ortak/api.h"
#include "ekranlar/mesem/emesem_aktarim_ekrani.h"

#include <QCoro/QCoroSignal>

#include <QCoreApplication>
#include <QWebEngineCookieStore>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Carries a script's answer to the coroutine that waits for it; an answer
// that comes after the wait is over finds it gone.
class BetikCevabi : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void geldi(QString json);
};

// A script's answer larger than this is not read.
constexpr qsizetype enCokCevap = 4 * 1024 * 1024;

// The e-MESEM page's own dialogs never block the browser: alerts are kept
// silent and confirmations answered no on e-MESEM pages, should the script
// that does so in the page have failed; a leave-page question is always
// answered yes. Other sites keep their dialogs. New windows open in this
// view.
class EmesemWebSayfasi : public QWebEnginePage
{
public:
    explicit EmesemWebSayfasi(QWebEngineProfile *profil, QObject *ebeveyn) : QWebEnginePage(profil, ebeveyn)
    {
        connect(this, &QWebEnginePage::newWindowRequested, this,
                [this](QWebEngineNewWindowRequest &istek) { load(istek.requestedUrl()); });
    }

protected:
    void javaScriptAlert(const QUrl &koken, const QString &mesaj) override
    {
        if (!emesemde())
            QWebEnginePage::javaScriptAlert(koken, mesaj);
    }
    bool javaScriptConfirm(const QUrl &koken, const QString &mesaj) override
    {
        if (mesaj == ayrilmaSorusu())
            return true;
        return emesemde() ? false : QWebEnginePage::javaScriptConfirm(koken, mesaj);
    }
    bool javaScriptPrompt(const QUrl &koken, const QString &mesaj, const QString &varsayilan, QString *sonuc) override
    {
        return emesemde() ? false : QWebEnginePage::javaScriptPrompt(koken, mesaj, varsayilan, sonuc);
    }

private:
    bool emesemde() const { return emesem::emesemSayfasiMi(url().toString(QUrl::FullyEncoded)); }
    // The web engine asks a page's leave-page question through
    // javaScriptConfirm with this text.
    static QString ayrilmaSorusu()
    {
        return QCoreApplication::translate("QWebEnginePage", "Are you sure you want to leave this page? Changes that "
                                                             "you made may not be saved.");
    }
};

// One profile for the program's run, off the record: cookies, cache and
// storage stay in memory, so nothing of the ministry's session reaches the
// disk.
QWebEngineProfile *profil()
{
    static QPointer<QWebEngineProfile> p;
    if (!p) {
        p = new QWebEngineProfile(qApp);
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    }
    return p;
}

class WebEngineTarayici : public EmesemTarayici
{
public:
    explicit WebEngineTarayici(QWidget *ebeveyn)
        : gorunum_(new QWebEngineView(ebeveyn)), sayfa_(new EmesemWebSayfasi(profil(), nullptr))
    {
        gorunum_->setObjectName(QStringLiteral("emesem_tarayici"));
        gorunum_->setPage(sayfa_);
        sayfa_->setZoomFactor(0.8);
        QWebEngineScript betik;
        betik.setName(QStringLiteral("kavrola_emesem"));
        betik.setInjectionPoint(QWebEngineScript::DocumentCreation);
        betik.setWorldId(QWebEngineScript::MainWorld);
        betik.setRunsOnSubFrames(true);
        betik.setSourceCode(emesem_web::belgeBaslangicBetigi());
        sayfa_->scripts().insert(betik);
        connect(sayfa_, &QWebEnginePage::urlChanged, this,
                [this](const QUrl &adres) { Q_EMIT adresDegisti(adres.toString(QUrl::FullyEncoded)); });
    }

    // The view before its page, and the page before the profile.
    ~WebEngineTarayici() override
    {
        delete gorunum_;
        delete sayfa_;
    }

    QWidget *gorunum() override { return gorunum_; }
    void yukle(const QUrl &adres) override { sayfa_->load(adres); }
    std::unique_ptr<EmesemSayfasi> sayfaErisimi() override
    {
        const emesem_tarayici::Zamanlama &z = emesem_tarayici::zamanlama();
        return std::make_unique<WebviewEmesemSayfasi>(sayfa_, z.saat(), z.betikSiniri);
    }
    void cerezleriTemizle() override { profil()->cookieStore()->deleteAllCookies(); }

private:
    QPointer<QWebEngineView> gorunum_;
    QPointer<QWebEnginePage> sayfa_;
};

} // namespace

namespace emesem_tarayici {

namespace {

bool kokKullanici()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

} // namespace

std::function<std::optional<QString>()> &surum()
{
    static std::function<std::optional<QString>()> f = []() -> std::optional<QString> {
        return QString::fromLatin1(qWebEngineChromiumVersion());
    };
    return f;
}

std::function<std::unique_ptr<EmesemTarayici>(QWidget *)> &yapici()
{
    static std::function<std::unique_ptr<EmesemTarayici>(QWidget *)> f = [](QWidget *ebeveyn) {
        if (const std::optional<QString> engel = emesem_web::korumaliAlanEngeli(
                kokKullanici(), qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
                QCoreApplication::arguments()))
            throw std::runtime_error(engel->toStdString());
        return std::unique_ptr<EmesemTarayici>(new WebEngineTarayici(ebeveyn));
    };
    return f;
}

} // namespace emesem_tarayici

WebviewEmesemSayfasi::WebviewEmesemSayfasi(QWebEnginePage *sayfa, EmesemSaati saat, std::chrono::milliseconds sinir,
                                           QString kok)
    : EmesemBetikSayfasi([s = QPointer<QWebEnginePage>(sayfa)] { return s ? s->url().toString(QUrl::FullyEncoded) : QString(); },
                         std::move(saat), std::move(kok)),
      sayfa_(sayfa), sinir_(sinir)
{
}

QCoro::Task<std::optional<Json>> WebviewEmesemSayfasi::calistir(QString betik)
{
    // The address now, not the one last seen: the page may have moved on.
    if (!sayfa_ || !emesem::emesemSayfasiMi(sayfa_->url().toString(QUrl::FullyEncoded), kok()))
        co_return std::nullopt;
    auto cevap = std::make_unique<BetikCevabi>();
    QPointer<BetikCevabi> hedef = cevap.get();
    const QString sarili = QStringLiteral("(function () { var r = ") + betik
                           + QStringLiteral(";\nreturn r === undefined || r === null ? null : JSON.stringify(r); })()");
    sayfa_->runJavaScript(sarili, QWebEngineScript::MainWorld, [hedef](const QVariant &deger) {
        if (hedef)
            Q_EMIT hedef->geldi(deger.typeId() == QMetaType::QString ? deger.toString() : QString());
    });
    const std::optional<QString> sonuc = co_await qCoro(cevap.get(), &BetikCevabi::geldi, sinir_);
    if (!sonuc) {
        yanitsizAyarla(true);
        co_return std::nullopt;
    }
    yanitsizAyarla(false);
    if (sonuc->isNull() || sonuc->size() > enCokCevap)
        co_return std::nullopt;
    co_return api::jsonCoz(sonuc->toUtf8());
}

#include "webview_emesem_sayfasi.moc"
