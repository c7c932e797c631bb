// The HTTP client over real GIO sockets against a local test server that
// misbehaves on purpose.

#include <gtest/gtest.h>

#include "HttpTestClient.h"
#include "ScriptedServer.h"
#include "TestServer.h"
#include "net/HttpException.h"

namespace tovali {
namespace {

using testing::Ending;
using testing::http_response;
using testing::HttpTestClient;
using testing::Reply;
using testing::ScriptedServer;

constexpr const char* kAccept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";

// Configures a client the way the configuration download does.
void configure_like_config_download(HttpCli& cli) {
  cli.config().NoCache = true;
  cli.config().Agent = "Mozilla/3.0 (compatible)";
  cli.config().Accept = kAccept;
}

TEST(HttpCliSocket, PlainGetSendsExactlyTheseBytesAndReportsTheDocument) {
  ScriptedServer server;
  server.on("/tovali/doc.txt",
            Reply{http_response("HTTP/1.0 200 OK",
                                {"Content-Type: Text/Plain", "Content-Length: 5"}, "hello")});
  HttpTestClient client;
  configure_like_config_download(client.cli);
  ASSERT_TRUE(client.get(server.base() + "/tovali/doc.txt"));

  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0],
            "GET /tovali/doc.txt HTTP/1.0\r\n"
            "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
            "User-Agent: Mozilla/3.0 (compatible)\r\n"
            "Host: 127.0.0.1\r\n"  // the port after the host is not sent
            "Pragma: no-cache\r\n"
            "\r\n");
  EXPECT_EQ(client.cli.StatusCode(), 200);
  EXPECT_EQ(client.cli.ReasonPhrase(), "OK");
  EXPECT_EQ(client.cli.ContentLength(), 5);
  EXPECT_EQ(client.cli.ContentType(), "text/plain");
  EXPECT_EQ(client.cli.RcvdHeader(),
            (TextList{"HTTP/1.0 200 OK", "Content-Type: Text/Plain", "Content-Length: 5"}));
  EXPECT_EQ(client.doc, "hello");
  EXPECT_EQ(client.doc_begins, 1);
  EXPECT_EQ(client.doc_ends, 1);
  // A dotted address goes straight from the lookup state to connecting.
  EXPECT_EQ(client.states, (std::vector<HttpState>{HttpState::Starting, HttpState::LookingUpHost,
                                                   HttpState::HostFound, HttpState::Connected,
                                                   HttpState::AwaitingHeader,
                                                   HttpState::ReceivingBody, HttpState::Ready}));
  // Ready comes only after the notification that ended the request.
  EXPECT_EQ(client.state_at_doc_end, std::vector<HttpState>{HttpState::ReceivingBody});
}

TEST(HttpCliSocket, HostNameLookupPortAndCredentialsFromTheUrl) {
  ScriptedServer server;
  server.on("/x", Reply{http_response("HTTP/1.0 200 OK", {}, "x")});
  HttpTestClient client;
  client.cli.config().Accept.clear();
  client.cli.config().Agent.clear();
  ASSERT_TRUE(client.get("http://ann:secret@localhost:" + std::to_string(server.port()) + "/x"));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0],
            "GET /x HTTP/1.0\r\n"
            "Host: localhost\r\n"
            "Authorization: Basic YW5uOnNlY3JldA==\r\n"
            "\r\n");
  EXPECT_EQ(client.cli.StatusCode(), 200);
}

TEST(HttpCliSocket, ThroughAProxyTheRequestLineCarriesTheWholeUrl) {
  struct Case {
    const char* name;
    bool port_in_proxy;
  };
  for (const Case c : {Case{"ProxyPort", false}, Case{"port in Proxy", true}}) {
    ScriptedServer proxy;
    proxy.on("http://config.invalid:8080/tovali/teconfig.dat",
             Reply{http_response("HTTP/1.0 200 OK", {}, "a=1")});
    HttpTestClient client;
    configure_like_config_download(client.cli);
    const std::string port = std::to_string(proxy.port());
    client.cli.config().Proxy = c.port_in_proxy ? "127.0.0.1:" + port : "127.0.0.1";
    client.cli.config().ProxyPort = c.port_in_proxy ? "1" : port;
    ASSERT_TRUE(client.get("http://config.invalid:8080/tovali/teconfig.dat")) << c.name;
    ASSERT_EQ(proxy.requests().size(), 1u) << c.name;
    EXPECT_EQ(proxy.requests()[0],
              "GET http://config.invalid:8080/tovali/teconfig.dat HTTP/1.0\r\n"
              "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
              "User-Agent: Mozilla/3.0 (compatible)\r\n"
              "Host: config.invalid\r\n"
              "Pragma: no-cache\r\n"
              "\r\n")
        << c.name;
    EXPECT_EQ(client.cli.StatusCode(), 200) << c.name;
    EXPECT_EQ(client.doc, "a=1") << c.name;
  }
}

struct ResponseCase {
  const char* name;
  Reply reply;
  int status;
  std::string reason;  // "" : not checked
  long long content_length;
  std::string content_type;
  std::string doc;
  int doc_begins;
  int doc_ends;
};

const std::string kLongLine = "X-Long: " + std::string(8200, 'a');

// 200 KiB of short header lines: far past the bound on the header block.
std::string many_header_lines() {
  std::string header = "HTTP/1.0 200 OK\r\n";
  while (header.size() < 200 * 1024) header += "X-More: " + std::string(90, 'm') + "\r\n";
  return header + "\r\nbody";
}

std::vector<ResponseCase> response_cases() {
  return {
      {"HTTP/1.1 without Content-Length: the body runs to the close",
       {"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + std::string(20000, 'b')},
       200,
       "OK",
       -1,
       "text/plain",
       std::string(20000, 'b'),
       1,
       1},
      {"bare line feeds end header lines too",
       {"HTTP/1.0 200 OK\nContent-Length: 3\nContent-Type: TEXT/X\n\nabc"},
       200,
       "OK",
       3,
       "text/x",
       "abc",
       1,
       1},
      {"404: no OnDocEnd; bytes of the same read may reach OnDocData",
       {http_response("HTTP/1.0 404 Not Found", {"Content-Length: 4"}, "gone")},
       404,
       "Not Found",
       4,
       "",
       "gone",
       1,
       0},
      {"404 header only", {"HTTP/1.0 404 Not Found\r\n"}, 404, "Not Found", -1, "", "", 0, 0},
      {"200 with an empty body: no document events",
       {http_response("HTTP/1.0 200 OK", {"Content-Length: 0"}, "")},
       200,
       "OK",
       0,
       "",
       "",
       0,
       0},
      {"no header at all: the first line is the document",
       {"<HTML><BODY>hi\r\n</BODY></HTML>\r\n"},
       0,
       "",
       -1,
       "text/html",
       "<HTML><BODY>hi</BODY></HTML>\r\n",
       1,
       1},
      {"a header line over 8192 bytes",
       {"HTTP/1.0 200 OK\r\n" + kLongLine + "\r\n\r\nbody"},
       404,
       "HTTP line too long",
       -1,
       "",
       "",
       0,
       0},
      {"a header block over 64 KiB",
       {many_header_lines()},
       404,
       "Response header longer than 65536 bytes",
       -1,
       "",
       "",
       0,
       0},
      {"a status code that is not a number",
       {"HTTP/1.0 2OO OK\r\n\r\nbody"},
       404,
       "Bad status code: HTTP/1.0 2OO OK",
       -1,
       "",
       "",
       0,
       0},
      {"a Content-Length that is not a number",
       {http_response("HTTP/1.0 200 OK", {"Content-Length: lots"}, "body")},
       404,
       "Bad Content-Length: lots",
       -1,
       "",
       "",
       0,
       0},
      {"a NUL byte in the header",
       {std::string("HTTP/1.0 200 OK\r\nX-A: a\0b\r\n\r\nbody", 32)},
       404,
       "NUL byte in the response header",
       -1,
       "",
       "",
       0,
       0},
      {"a NUL byte in the body is delivered as it is",
       {http_response("HTTP/1.0 200 OK", {}, std::string("a=1\0b=2", 7))},
       200,
       "OK",
       -1,
       "",
       std::string("a=1\0b=2", 7),
       1,
       1},
      {"a reset in the middle of the header",
       {"HTTP/1.0 200 OK\r\nContent-Ty", Ending::Reset},
       404,
       "Connection reset by peer (Error #10054)",
       -1,
       "",
       "",
       0,
       0},
      {"a header cut short by an orderly close",
       {"HTTP/1.0 200 OK\r\nContent-Ty"},
       404,
       "Connection closed before the end of the header",
       -1,
       "",
       "",
       0,
       0},
  };
}

TEST(HttpCliSocket, ResponsesGoodAndBad) {
  for (const ResponseCase& c : response_cases()) {
    ScriptedServer server;
    server.set_default(c.reply);
    HttpTestClient client;
    ASSERT_TRUE(client.get(server.base() + "/doc")) << c.name;
    EXPECT_EQ(client.cli.State(), HttpState::Ready) << c.name;
    EXPECT_EQ(client.cli.StatusCode(), c.status) << c.name;
    if (!c.reason.empty()) {
      EXPECT_EQ(client.cli.ReasonPhrase(), c.reason) << c.name;
    }
    EXPECT_EQ(client.cli.ContentLength(), c.content_length) << c.name;
    EXPECT_EQ(client.cli.ContentType(), c.content_type) << c.name;
    EXPECT_EQ(client.doc, c.doc) << c.name;
    EXPECT_EQ(client.doc_begins, c.doc_begins) << c.name;
    EXPECT_EQ(client.doc_ends, c.doc_ends) << c.name;
  }
}

TEST(HttpCliSocket, ConnectionLevelFailuresAre404) {
  struct Case {
    const char* name;
    std::string url;
    std::string reason;
  };
  const Case cases[] = {
      {"refused port", "http://127.0.0.1:" + std::to_string(testing::unused_port()) + "/x",
       "Connection refused (Error #10061)"},
      {"unknown host", "http://no-such-host.tovali.invalid/x",
       "can't resolve hostname to IP address"},
      {"no host at all", "/tovali/teconfig.dat", "can't resolve hostname to IP address"},
      {"site key missing", "/tovali/v200/group1/teconfig.dat",
       "can't resolve hostname to IP address"},
      {"port that is not a number", "http://127.0.0.1:http/x",
       "can't connect: Invalid argument (Error #10022)"},
  };
  for (const Case& c : cases) {
    HttpTestClient client;
    ASSERT_TRUE(client.get(c.url)) << c.name;
    EXPECT_EQ(client.cli.StatusCode(), 404) << c.name;
    EXPECT_EQ(client.cli.ReasonPhrase(), c.reason) << c.name;
    EXPECT_EQ(client.doc_begins + client.doc_ends, 0) << c.name;
  }
}

TEST(HttpCliSocket, RelocationsReportOnlyTheFinalDocument) {
  ScriptedServer first;
  ScriptedServer second;
  const std::string other = "http://localhost:" + std::to_string(second.port());
  first.on("/a", Reply{http_response("HTTP/1.0 302 Found", {"Location: /b"}, "moved")});
  first.on("/b", Reply{http_response("HTTP/1.0 301 Moved", {"Location: " + other + "/c"}, "x")});
  second.on("/c", Reply{http_response("HTTP/1.0 200 OK", {"Content-Type: text/plain"}, "final")});
  HttpTestClient client;
  ASSERT_TRUE(client.get(first.base() + "/a"));
  EXPECT_EQ(first.targets(), (std::vector<std::string>{"/a", "/b"}));
  EXPECT_EQ(second.targets(), std::vector<std::string>{"/c"});
  EXPECT_NE(second.requests()[0].find("\r\nHost: localhost\r\n"), std::string::npos);
  EXPECT_EQ(client.cli.StatusCode(), 200);
  EXPECT_EQ(client.cli.ContentType(), "text/plain");
  EXPECT_EQ(client.doc, "final");
  EXPECT_EQ(client.doc_begins, 1);
  EXPECT_EQ(client.doc_ends, 1);
  EXPECT_EQ(client.requests_done, 1);
}

TEST(HttpCliSocket, RelocationThroughAProxyKeepsTheProxy) {
  ScriptedServer proxy;
  proxy.on("http://one.invalid/a",
           Reply{http_response("HTTP/1.0 302 Found", {"Location: http://two.invalid:81/b"}, "")});
  proxy.on("http://two.invalid:81/b", Reply{http_response("HTTP/1.0 200 OK", {}, "via proxy")});
  HttpTestClient client;
  client.cli.config().Proxy = "127.0.0.1";
  client.cli.config().ProxyPort = std::to_string(proxy.port());
  ASSERT_TRUE(client.get("http://one.invalid/a"));
  EXPECT_EQ(proxy.targets(),
            (std::vector<std::string>{"http://one.invalid/a", "http://two.invalid:81/b"}));
  EXPECT_EQ(client.doc, "via proxy");
}

TEST(HttpCliSocket, ARedirectLoopStopsAfterTenRelocations) {
  ScriptedServer server;
  server.on("/loop", Reply{http_response("HTTP/1.0 302 Found", {"Location: /loop"}, "")});
  HttpTestClient client;
  ASSERT_TRUE(client.get(server.base() + "/loop"));
  EXPECT_EQ(server.targets().size(), 11u);  // the request and ten relocations
  EXPECT_EQ(client.cli.StatusCode(), 404);
  EXPECT_EQ(client.cli.ReasonPhrase(), "Too many relocations");
  EXPECT_EQ(client.doc_begins, 0);
}

TEST(HttpCliSocket, AbortDuringTheLookupEndsAtOnce) {
  ScriptedServer server;
  HttpTestClient client;
  client.cli.config().URL = "http://localhost:" + std::to_string(server.port()) + "/x";
  client.cli.StartGet();
  EXPECT_EQ(client.cli.State(), HttpState::LookingUpHost);
  client.cli.Abort();
  EXPECT_EQ(client.cli.State(), HttpState::Ready);
  EXPECT_EQ(client.cli.StatusCode(), 404);
  EXPECT_EQ(client.cli.ReasonPhrase(), "Connection aborted on request");
  ASSERT_TRUE(testing::run_until([&] { return client.requests_done == 1; }));
  testing::run_briefly();  // a late lookup answer must not reopen anything
  EXPECT_EQ(server.connections(), 0u);
  EXPECT_EQ(client.cli.State(), HttpState::Ready);
}

TEST(HttpCliSocket, AbortDuringTheBody) {
  ScriptedServer server;
  server.set_default(Reply{"HTTP/1.0 200 OK\r\n\r\nfirst part", Ending::Hold});
  HttpTestClient client;
  client.after_doc_data = [](HttpCli& cli) { cli.Abort(); };
  ASSERT_TRUE(client.get(server.base() + "/x"));
  EXPECT_EQ(client.cli.State(), HttpState::Ready);
  EXPECT_EQ(client.cli.StatusCode(), 404);
  EXPECT_EQ(client.cli.ReasonPhrase(), "Connection aborted on request");
  EXPECT_EQ(client.cli.request_done_error(), 3);
  EXPECT_EQ(client.doc, "first part");
  EXPECT_EQ(client.doc_ends, 1);

  // The client is usable again at once.
  server.on("/y", Reply{http_response("HTTP/1.0 200 OK", {}, "again")});
  client.after_doc_data = nullptr;
  client.doc.clear();
  ASSERT_TRUE(client.get(server.base() + "/y"));
  EXPECT_EQ(client.cli.StatusCode(), 200);
  EXPECT_EQ(client.doc, "again");
}

TEST(HttpCliSocket, AServerThatNeverAnswersKeepsWaitingUntilAborted) {
  ScriptedServer server;
  server.set_default(Reply{"", Ending::Hold});
  HttpTestClient client;
  client.cli.config().URL = server.base() + "/x";
  client.cli.StartGet();
  ASSERT_TRUE(testing::run_until([&] { return server.requests().size() == 1; }));
  testing::run_briefly();
  EXPECT_EQ(client.cli.State(), HttpState::AwaitingHeader);
  EXPECT_THROW(client.cli.StartGet(), EHttpException);
  client.cli.Abort();
  EXPECT_EQ(client.cli.State(), HttpState::Ready);
  EXPECT_EQ(client.cli.StatusCode(), 404);
}

TEST(HttpCliSocket, DestroyingTheClientMidRequestIsSafe) {
  ScriptedServer server;
  server.set_default(Reply{"HTTP/1.0 200 OK\r\n\r\npartial", Ending::Hold});
  {
    HttpTestClient client;
    client.cli.config().URL = server.base() + "/x";
    client.cli.StartGet();
    ASSERT_TRUE(testing::run_until([&] { return client.doc_begins == 1; }));
  }
  testing::run_briefly();  // pending callbacks find nothing to call
  SUCCEED();
}

}  // namespace
}  // namespace tovali
