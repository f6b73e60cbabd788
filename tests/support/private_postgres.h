// A PostgreSQL server of the test's own: a cluster made by initdb in a
// temporary folder, listening on a Unix socket in that folder (for the
// test's own statements, as the cluster's superuser) and on a free
// loopback port (for em5, as the role em5 with a password), stopped and
// removed at the end. PostgreSQL refuses to run as root: run as root, the
// cluster belongs to the unprivileged user postgres, whom Debian's package
// makes.
#pragma once

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace em5::test {

class PrivatePostgres {
 public:
  PrivatePostgres() : password_(QString::number(QRandomGenerator::system()->generate64(), 36)) {
    folder_.setAutoRemove(true);
    const QStringList installed = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (installed.isEmpty()) {
      failure_ = "PostgreSQL is not installed (/usr/lib/postgresql)";
      return;
    }
    binaries_ = "/usr/lib/postgresql/" + installed.last() + "/bin/";
    port_ = FreePort();
    if (::geteuid() == 0) {
      const passwd* user = ::getpwnam("postgres");
      if (!user || ::chown(folder_.path().toLocal8Bit().constData(), user->pw_uid, user->pw_gid) != 0) {
        failure_ = "no user postgres to run the server as";
        return;
      }
      runAs_ = {"runuser", "-u", "postgres", "--"};
    }
    const bool made = run(binaries_ + "initdb", {"-D", dataFolder(), "-U", "admin", "--auth-local=trust",
                                                 "--auth-host=scram-sha-256", "-E", "UTF8", "--no-locale"}) &&
                      start() &&
                      sql("postgres", {QString("CREATE ROLE em5 LOGIN PASSWORD '%1'").arg(password_),
                                       "CREATE DATABASE em5 OWNER em5"});
    if (!made && failure_.isEmpty()) failure_ = "the role or the database could not be made";
  }

  ~PrivatePostgres() {
    if (!binaries_.isEmpty()) stop();
  }

  PrivatePostgres(const PrivatePostgres&) = delete;
  PrivatePostgres& operator=(const PrivatePostgres&) = delete;

  bool started() const { return failure_.isEmpty(); }
  const QString& failure() const { return failure_; }
  // The password of the role em5, for PGPASSWORD.
  const QString& password() const { return password_; }

  // em5's address of a database of the role em5.
  QString address(const QString& database = "em5") const {
    return QString("postgresql://em5@127.0.0.1:%1/%2").arg(port_).arg(database);
  }

  bool start() {
    return run(binaries_ + "pg_ctl",
               {"-D", dataFolder(), "-l", folder_.filePath("log"), "-w", "-o",
                QString("-k %1 -p %2 -h 127.0.0.1 -c fsync=off").arg(folder_.path()).arg(port_), "start"});
  }

  // Stops at once, closing every connection: what a server going away does to its clients.
  bool stop() { return run(binaries_ + "pg_ctl", {"-D", dataFolder(), "-m", "fast", "-w", "stop"}); }

  // What the statements print, run as the cluster's superuser in the
  // database, unaligned; psql's words when one fails.
  QString query(const QString& database, const QStringList& statements) const {
    QString output;
    return psql(database, statements, output) ? output : "psql failed: " + output;
  }

  bool sql(const QString& database, const QStringList& statements) const {
    QString output;
    return psql(database, statements, output);
  }

 private:
  bool psql(const QString& database, const QStringList& statements, QString& output) const {
    QStringList arguments{"-h", folder_.path(), "-p", QString::number(port_), "-U", "admin", "-d", database,
                          "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1"};
    for (const QString& statement : statements) arguments << "-c" << statement;
    QProcess process;
    process.start(binaries_ + "psql", arguments);
    const bool ran = process.waitForFinished(60'000) && process.exitStatus() == QProcess::NormalExit &&
                     process.exitCode() == 0;
    output = QString::fromUtf8(ran ? process.readAllStandardOutput() : process.readAllStandardError()).trimmed();
    return ran;
  }

  QString dataFolder() const { return folder_.filePath("data"); }

  bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(runAs_.isEmpty() ? program : runAs_.first(), runAs_.mid(1) + QStringList{program} + arguments);
    const bool ran = process.waitForFinished(120'000) && process.exitStatus() == QProcess::NormalExit &&
                     process.exitCode() == 0;
    if (!ran && failure_.isEmpty()) failure_ = program + ": " + QString::fromLocal8Bit(process.readAll());
    return ran;
  }

  // A loopback port nobody listens on now.
  static int FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port = ntohs(address.sin_port);
    }
    ::close(probe);
    return port;
  }

  // Under /tmp whatever TMPDIR says: the server's user must reach it, and
  // the socket's path must stay short.
  QTemporaryDir folder_{"/tmp/em5-postgres-XXXXXX"};
  QString binaries_;
  QStringList runAs_;
  int port_ = 0;
  QString password_;
  QString failure_;
};

}  // namespace em5::test
