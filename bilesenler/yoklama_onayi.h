#pragma once

// The card under the dining-hall and bus lists that tells whether a
// roll-call job of today counts as done, and declares it done ("Yoklama
// tamam") when nobody came or ate. It loads and writes by itself; its
// holder only asks it to reload after saving a mark.

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>
#include <nlohmann/json.hpp>

class QLabel;
class QPushButton;
class Tazelenir;

class YoklamaOnayKarti : public QWidget
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    // `is`: "yemek", "servis_sabah" or "servis_aksam"; `etiket`: the job's
    // name at the start of the heading and of the success message.
    YoklamaOnayKarti(QString is, QString etiket, QWidget *ebeveyn = nullptr);

    // Reloads the card; failures keep what it shows.
    QCoro::Task<> yenile();
    // The button's action.
    QCoro::Task<> onayla();

    const QString &is() const { return is_; }
    const std::optional<Json> &sonCevap() const { return cevap_; }
    bool kaydediliyor() const { return kaydediliyor_; }
    bool yapildi() const;
    QString baslikMetni() const;
    QString ipucuMetni() const;
    QPushButton *dugme() const { return dugme_; }
    Tazelenir *tazelenir() const { return tazelenir_; }

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    void insa();

    QString is_;
    QString etiket_;
    int yuklemeNo_ = 0;
    std::optional<Json> cevap_;
    bool kaydediliyor_ = false;
    Tazelenir *tazelenir_;
    QLabel *ikon_;
    QLabel *baslik_;
    QLabel *ipucu_;
    QPushButton *dugme_;
};
