// The address of a plant database on a PostgreSQL server: what the URI names, how messages show
// it (never with its password), and addresses that are refused.
#include "plantdb/postgresql/ServerUri.h"

#include <gtest/gtest.h>
#include <stdexcept>

using plantdb::ServerUri;

// Each row is parsed and read back field by field, then shown again, so a row fixes both the
// decoding and the display form. A missing port reads as -1 and a missing password as empty text.
// In the second row "s%40cret" decodes to "s@cret", and the display has neither the password nor
// the short "postgres" scheme.
TEST(ServerUri, NamesHostPortDatabaseUserAndOptions) {
    struct Case {
        const char* text;
        const char* host;
        int port;
        const char* database;
        const char* user;
        const char* password;
        const char* display;
    };
    // Query items can supply parts of the address: in the last row dbname=plant wins over the path
    // "ignored", and user, port and password come from the query too. The display then puts them
    // in their usual places and escapes "ã" again as %C3%A3.
    const Case cases[] = {
        {"postgresql://clerk@plant.example:5433/plant", "plant.example", 5433, "plant", "clerk", "",
         "postgresql://clerk@plant.example:5433/plant"},
        {"postgres://clerk:s%40cret@db/plant", "db", -1, "plant", "clerk", "s@cret", "postgresql://clerk@db/plant"},
        {"postgresql://postgres@/plant?host=/tmp/pg%20folder", "/tmp/pg folder", -1, "plant", "postgres", "",
         "postgresql://postgres@/plant?host=/tmp/pg folder"},
        {"postgresql:///ignored?dbname=plant&user=jo%C3%A3o&port=6000&password=x", "", 6000, "plant", "joão", "x",
         "postgresql://jo%C3%A3o@:6000/plant"},
    };
    for (const Case& c : cases) {
        const ServerUri uri = ServerUri::parse(c.text);
        EXPECT_EQ(uri.host.toStdString(), c.host) << c.text;
        EXPECT_EQ(uri.port, c.port) << c.text;
        EXPECT_EQ(uri.database.toStdString(), c.database) << c.text;
        EXPECT_EQ(uri.user.toStdString(), c.user) << c.text;
        EXPECT_EQ(uri.password.toStdString(), c.password) << c.text;
        EXPECT_EQ(uri.display().toStdString(), c.display) << c.text;
    }
    // Items that are no part of the address are kept as name and value pairs in the order written,
    // the value decoded: "-c%20statement_timeout%3D500" becomes "-c statement_timeout=500".
    const ServerUri withOptions =
        ServerUri::parse("postgresql://clerk@db/plant?connect_timeout=5&options=-c%20statement_timeout%3D500");
    // Fatal on purpose, because the next lines index the second pair.
    ASSERT_EQ(withOptions.options.size(), 2);
    EXPECT_EQ(withOptions.options[1].first.toStdString(), "options");
    EXPECT_EQ(withOptions.options[1].second.toStdString(), "-c statement_timeout=500");
}

TEST(ServerUri, RefusesAddressesItCannotUseWithoutShowingThePassword) {
    // Malformed in each part, the password (also one holding "/", "?" or "#") among the parts.
    const char* const refused[] = {
        "plant.db",
        "clerk:SECRET@db/plant",
        "postgresql://clerk:SECRET@db/",
        "postgresql://clerk:SECRET@db/plant?port=abc",
        "postgresql://clerk:SECRET@db/plant?options=a;b",
        "postgresql://clerk:SECRET@db:port/plant",
        "postgresql://clerk:SECRET@db:99999/plant",
        "postgresql://clerk:SECRET@[db/plant",
        "postgresql://clerk:SE CRET@db/plant",
        "postgresql://clerk:SECRET@db/pl%zzant",
        "postgresql://clerk:SECRET/x@db:port/plant",
        "postgresql://clerk:SECRET?x#y@db:port/plant",
        "postgresql://clerk@db:port/plant?password=SECRET",
        "postgresql://clerk@db:port/plant?sslpassword=SECRET&host=/run/pg",
        "postgresql://clerk:SECRET@db/plant?query_deadline=5\n",
    };
    for (const char* text : refused) {
        try {
            ServerUri::parse(text);
            // Records the failure without leaving the loop, so the remaining addresses are still
            // tried.
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
            // The address with "SE CRET" has a space inside the password; a search for "SECRET"
            // alone would miss its second half in a message.
            EXPECT_EQ(message.find("CRET"), std::string::npos) << message;
            // The last address ends in a line break, which must not reach the message.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
    // The rest of the address stays readable, the password masked.
    try {
        // The password stands here twice, before the "@" and in sslpassword, and both places must
        // be masked while the host item between them stays as written.
        ServerUri::parse("postgresql://clerk:S3cretPW@db:port/plant?host=/run/pg&sslpassword=S3cretPW");
        ADD_FAILURE() << "accepted a port that is no number";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Malformed PostgreSQL address postgresql://clerk:***@db:port/plant?host=/run/pg&sslpassword=***: "
                  "Invalid port or port number out of range");
    }
}
