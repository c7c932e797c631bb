#include "policy/UrlText.h"

#include <gtest/gtest.h>

namespace tovali {
namespace {

struct Case {
  const char* input;
  const char* expected;
};

TEST(UrlTextTest, ExtractDomain) {
  const Case cases[] = {
      {"http://www.example.com/path/page.html", "EXAMPLE.COM"},
      {"http://a.b.example.com", "EXAMPLE.COM"},
      {"http://example.com/", "EXAMPLE.COM"},
      {"http://localhost/", "LOCALHOST"},
      {"http://www.example.com:8080/x", "EXAMPLE.COM:8080"},
      {"http://example.com:8080/", "EXAMPLE.COM:8080"},
      {"http://example.com:/", "EXAMPLE.COM:"},
      {"http://user@www.example.com/", "EXAMPLE.COM"},
      {"http://user.name@example.com/", "EXAMPLE.COM"},
      {"http://user:secret@www.example.com:81/", "EXAMPLE.COM:81"},
      {"http://user@localhost/", "LOCALHOST"},
      {"file:///home/kid/page.html", ""},
      {"file://server.example.net/share", "EXAMPLE.NET"},
      {"http://.com/", ".COM"},
      {"http://example./", "EXAMPLE."},
      {"www.example.com/x", "EXAMPLE.COM"},
      {"javascript:void(0)", "JAVASCRIPT:VOID(0)"},
      {"about:blank", "ABOUT:BLANK"},
      {"", ""},
      {"https://Sub.Example.Org/?q=a.b", "EXAMPLE.ORG"},
      {"http://x.example.com?q=a.b.c", "EXAMPLE.COM"},
      {"http://x.example.com#a.b.c", "EXAMPLE.COM"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractDomain(c.input), c.expected) << c.input;
}

// The registrable domains of the Public Suffix List (the data of the
// publicsuffix package, read by libpsl, as the programs install it).
TEST(UrlTextTest, ExtractDomainGivesTheRegistrableDomain) {
  const Case cases[] = {
      // One-label suffixes: the last two labels.
      {"http://www.example.com/", "EXAMPLE.COM"},
      {"http://a.b.c.example.org/", "EXAMPLE.ORG"},
      {"http://www.spiele.de:8080/", "SPIELE.DE:8080"},
      // Two-label suffixes: three labels.
      {"http://www.bbc.co.uk/news", "BBC.CO.UK"},
      {"http://bbc.co.uk/", "BBC.CO.UK"},
      {"https://shop.badsite.co.uk:8443/x", "BADSITE.CO.UK:8443"},
      {"http://www.school.nsw.edu.au/", "SCHOOL.NSW.EDU.AU"},
      // The private section: each site under github.io is a site of its own.
      {"https://someone.github.io/page", "SOMEONE.GITHUB.IO"},
      {"https://x.someone.github.io/", "SOMEONE.GITHUB.IO"},
      // A wildcard rule (*.ck) and its exception (!www.ck).
      {"http://a.b.ck/", "A.B.CK"},
      {"http://c.a.b.ck/", "A.B.CK"},
      {"http://www.ck/", "WWW.CK"},
      {"http://x.www.ck/", "WWW.CK"},
      {"http://x.y.kawasaki.jp/", "X.Y.KAWASAKI.JP"},
      {"http://a.city.kawasaki.jp/", "CITY.KAWASAKI.JP"},
      // A public suffix itself has no registrable domain: it is its own.
      {"http://co.uk/", "CO.UK"},
      {"http://github.io/", "GITHUB.IO"},
      {"http://b.ck/", "B.CK"},
      // Names under a top-level label the list does not know.
      {"http://kids.localhost:8470/", "KIDS.LOCALHOST:8470"},
      {"http://zoo.kids.localhost:8470/", "KIDS.LOCALHOST:8470"},
      {"http://zoo.example/", "ZOO.EXAMPLE"},
      // Single labels and IP addresses are their own domain, port and all.
      {"http://localhost/", "LOCALHOST"},
      {"http://localhost:8470/menu.html", "LOCALHOST:8470"},
      {"http://127.0.0.1:8470/menu.html", "127.0.0.1:8470"},
      {"http://10.0.0.1/", "10.0.0.1"},
      {"http://[::1]:8470/", "[::1]:8470"},
      {"http://[2001:db8::1]/", "[2001:DB8::1]"},
      // Names no DNS host has are left whole.
      {"http://www..example.com/", "WWW..EXAMPLE.COM"},
      {"http://www.example.com./", "WWW.EXAMPLE.COM."},
      {"http://a b.example.com/", "A B.EXAMPLE.COM"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractDomain(c.input), c.expected) << c.input;
}

TEST(UrlTextTest, PublicSuffixes) {
  for (const char* suffix :
       {"co.uk", "CO.UK", "github.io", "b.ck", "kawasaki.jp", "y.kawasaki.jp", "co.uk:8080"}) {
    EXPECT_TRUE(is_public_suffix(suffix)) << suffix;
  }
  for (const char* name : {"bbc.co.uk", "www.ck", "someone.github.io", "example.com", "com",
                           "localhost", "kids.localhost", "127.0.0.1", "[::1]", "", "a/b"}) {
    EXPECT_FALSE(is_public_suffix(name)) << name;
  }
}

TEST(UrlTextTest, ModifyURL) {
  const Case cases[] = {
      {"HTTP001://www.example.com/", "HTTP://www.example.com/"},
      {"http001://www.example.com/a?b", "http://www.example.com/a?b"},
      {"HTTPNAV://menu.example.com/more.html", "HTTP://menu.example.com/more.html"},
      {"httpnav://MoreSites", "http://MoreSites"},
      {"HTTP://www.example.com/", "HTTP://www.example.com/"},
      {"http://abc://x", "http://abc://x"},
      {"https://www.example.com", "https://www.example.com"},
      {"abcdefg://rest", "abcd://rest"},
      {"HTTP001:/x", "HTTP001:/x"},
      {"HTTP001://", "HTTP://"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ModifyURL(c.input), c.expected) << c.input;
}

TEST(UrlTextTest, LinkNumberOfAMenuLink) {
  const Case cases[] = {
      {"HTTP001://www.example.com/", "001"},
      {"http001://www.example.com/", "001"},
      {"http0a1://www.example.com/", "0a1"},
      {"HTTP://www.example.com/", ""},
      {"hTtP://www.example.com/", ""},
      {"https://www.example.com/", "s:/"},
      {"HTTPNAV://menu", "NAV"},
      {"ftp://example.com/", ""},
      {"javascript:go()", ""},
      {"HTTP", ""},
      {"HTTPx", "x"},
      {"http:", ":"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(url_number_of(c.input), c.expected) << c.input;
}

TEST(UrlTextTest, HostForEndings) {
  const Case cases[] = {
      {"http://www.example.com/x", "WWW.EXAMPLE.COM"},
      {"HTTP://www.example.com:81/x", "WWW.EXAMPLE.COM:81"},
      {"https://www.example.com/x", "HTTPS:"},
      {"www.example.com", "WWW.EXAMPLE.COM"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(host_for_endings(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace tovali
